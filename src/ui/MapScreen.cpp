#include "ui/MapScreen.h"

#include "audio/SoundManager.h"
#include "platform/Button.h"
#include "platform/Fields.h"
#include "ui/MapScreenClicker.h"
#include "ui/UIManager.h"

namespace Quillfen::UI {

void MapScreen::Describe(Platform::Fields& fields) {
    fields.Reference("closeBtn", closeBtn);
    fields.Reference("mapScreenClicker", mapScreenClicker);
}

void MapScreen::Start() {
    if (closeBtn) closeBtn->onClick.AddListener([this] { CloseMapScreen(); });
}

void MapScreen::UpdateMountainStatus() {}

void MapScreen::UpdateCrowStatus(Platform::Vec2 /*newPosition*/, float /*rotationAngle*/) {}

void MapScreen::SetInGame(bool inGame) {
    if (mapScreenClicker) mapScreenClicker->SetInGame(inGame);
}

void MapScreen::CloseMapScreen() {
    // Resumes play whether the map was opened at home or in flight.
    if (GameLogic::UIManager* ui = GameLogic::UIManager::Instance) ui->HideMapInGame();
    if (GameLogic::SoundManager* sound = GameLogic::SoundManager::Instance) sound->PlayUIClick();
}

}  // namespace Quillfen::UI
