/*
 * Fills the map from three sources: MountainManager gives the mountain positions, DataManager the
 * saved progress and the caller the crow's place and heading. UIMapper turns world positions into
 * places on the map for mountains and crow alike, so they share one scale. Start places the
 * mountain icons once, while UpdateMountainStatus and UpdateCrowStatus can be called again for
 * each opening.
 */
#include "ui/MapScreen.h"

#include "audio/SoundManager.h"
#include "platform/core/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/DataManager.h"
#include "ui/MapMountainIcon.h"
#include "ui/MapScreenClicker.h"
#include "ui/UIManager.h"
#include "ui/UIMapper.h"
#include "world/MountainManager.h"

namespace Quillfen::UI {

namespace {
// The crow's picture points up, a heading of 90 degrees.
constexpr float KCrowIconTurn = 270.0f;
}

void MapScreen::Describe(Platform::Fields& fields) {
    fields.Reference("mountainIcons", mountainIcons);
    fields.Reference("crowIcon", crowIcon);
    fields.Reference("closeBtn", closeBtn);
    fields.Reference("mapScreenClicker", mapScreenClicker);
}

void MapScreen::Start() {
    if (closeBtn) closeBtn->onClick.Subscribe(*this, [this] { CloseMapScreen(); });
    const ::MountainManager* mountains = ::MountainManager::Instance;
    for (Platform::SceneObject* object : mountainIcons) {
        const MapMountainIcon* icon = object ? object->GetComponent<MapMountainIcon>() : nullptr;
        UIMapper* mapper = UIMapper::Instance;
        // An icon that can't be placed stays where the scene has it; UpdateMountainStatus below
        // still gives it a name and picture.
        if (!icon || !mountains || !mapper) continue;
        const Platform::Vec3 position = mountains->GetMountainPosition(icon->GetMountainIndex());
        mapper->UpdateUIPosition(object->GetComponent<Platform::RectTransform>(), position.xy());
    }
    UpdateMountainStatus();
}

void MapScreen::UpdateMountainStatus() {
    // Both maps are fetched once, before the loop, so all icons are drawn from the same reading.
    const GameLogic::StatusMap discovered = GameLogic::DataManager::GetMountainDiscoverStatus();
    const GameLogic::StatusMap lit = GameLogic::DataManager::GetMountainLightStatus();
    for (Platform::SceneObject* object : mountainIcons) {
        MapMountainIcon* icon = object ? object->GetComponent<MapMountainIcon>() : nullptr;
        if (!icon) continue;
        // An index the saved maps lack counts as neither discovered nor lit.
        const int index = icon->GetMountainIndex();
        icon->UpdateName(discovered.Get(index));
        icon->SetIcon(lit.Get(index));
    }
}

// A heading of 90 degrees gives 90 + 270 = 360, leaving the picture upright; a heading of 0 gives
// 270, which turns it to the right. Without a UIMapper the icon keeps its place but still turns.
void MapScreen::UpdateCrowStatus(Platform::Vec2 newPosition, float rotationAngle) {
    if (!crowIcon) return;
    if (UIMapper* mapper = UIMapper::Instance)
        mapper->UpdateUIPosition(crowIcon->GetComponent<Platform::RectTransform>(), newPosition);
    // Absolute: whatever the icon's parents are turned by, the icon ends up at this angle.
    crowIcon->transform().SetRotation(rotationAngle + KCrowIconTurn);
}

void MapScreen::SetInGame(bool inGame) {
    // Only the tap on the popup uses this choice; the close button takes the same route either
    // way.
    if (mapScreenClicker) mapScreenClicker->SetInGame(inGame);
}

void MapScreen::CloseMapScreen() {
    // Resumes play whether the map was opened at home or in flight.
    if (GameLogic::UIManager* ui = GameLogic::UIManager::Instance) ui->HideMapInGame();
    if (GameLogic::SoundManager* sound = GameLogic::SoundManager::Instance) sound->PlayUIClick();
}

}  // namespace Quillfen::UI
