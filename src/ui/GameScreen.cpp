#include "ui/GameScreen.h"

#include "audio/SoundManager.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "progress/DataManager.h"
#include "ui/UIManager.h"
#include "world/MountainLabelLayout.h"

namespace Quillfen::UI {

void GameScreen::Describe(Platform::Fields& fields) { fields.Reference("mapButton", mapButton); }

void GameScreen::OnEnable() { PlaceMapButton(); }

void GameScreen::Start() {
    if (!mapButton) return;
    mapButton->onClick.Subscribe(*this, [this] { OpenMapPopup(); });
    if (auto* labels = gameObject().scene().FindComponent<MountainLabelLayout>())
        if (auto* picture = mapButton->gameObject().GetComponent<Platform::Graphic>()) labels->KeepClearOf(*picture);
}

void GameScreen::OpenMapPopup() {
    if (GameLogic::UIManager* ui = GameLogic::UIManager::Instance) ui->ShowMapInGame();
    if (GameLogic::SoundManager* sound = GameLogic::SoundManager::Instance) sound->PlayUIClick();
}

void GameScreen::PlaceMapButton() {
    auto* rect = mapButton ? mapButton->gameObject().GetComponent<Platform::RectTransform>() : nullptr;
    if (!rect) return;
    if (!designed_) designed_ = Placement{rect->anchorMin, rect->anchorMax, rect->anchoredPosition, rect->pivot};
    const Placement& d = *designed_;
    const bool mirrored = GameLogic::DataManager::GetJoystickOptions().leftHanded;
    rect->anchorMin = mirrored ? Platform::Vec2{1 - d.anchorMax.x, d.anchorMin.y} : d.anchorMin;
    rect->anchorMax = mirrored ? Platform::Vec2{1 - d.anchorMin.x, d.anchorMax.y} : d.anchorMax;
    rect->anchoredPosition = mirrored ? Platform::Vec2{-d.anchoredPosition.x, d.anchoredPosition.y} : d.anchoredPosition;
    rect->pivot = mirrored ? Platform::Vec2{1 - d.pivot.x, d.pivot.y} : d.pivot;
}

}  // namespace Quillfen::UI
