#include "ui/GameScreen.h"

#include "audio/SoundManager.h"
#include "platform/Button.h"
#include "platform/Fields.h"
#include "ui/UIManager.h"

namespace Quillfen::UI {

void GameScreen::Describe(Platform::Fields& fields) { fields.Reference("mapButton", mapButton); }

void GameScreen::Start() {
    if (mapButton) mapButton->onClick.Subscribe(*this, [this] { OpenMapPopup(); });
}

void GameScreen::OpenMapPopup() {
    if (GameLogic::UIManager* ui = GameLogic::UIManager::Instance) ui->ShowMapInGame();
    if (GameLogic::SoundManager* sound = GameLogic::SoundManager::Instance) sound->PlayUIClick();
}

}  // namespace Quillfen::UI
