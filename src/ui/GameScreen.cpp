#include "ui/GameScreen.h"

#include "audio/SoundManager.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "progress/DataManager.h"
#include "ui/UIManager.h"
#include "world/MountainLabelLayout.h"

namespace Quillfen::UI {

// Mirrored across the screen's upright middle for the left-handed.
void GameScreen::Place(Platform::RectTransform& rect, const Placement& d, bool mirrored) {
    rect.anchorMin = mirrored ? Platform::Vec2{1 - d.anchorMax.x, d.anchorMin.y} : d.anchorMin;
    rect.anchorMax = mirrored ? Platform::Vec2{1 - d.anchorMin.x, d.anchorMax.y} : d.anchorMax;
    rect.anchoredPosition = mirrored ? Platform::Vec2{-d.anchoredPosition.x, d.anchoredPosition.y} : d.anchoredPosition;
    rect.pivot = mirrored ? Platform::Vec2{1 - d.pivot.x, d.pivot.y} : d.pivot;
}

void GameScreen::Describe(Platform::Fields& fields) {
    fields.Reference("mapButton", mapButton);
    fields.Reference("steerHint", steerHint);
    fields.Reference("steerHintLeft", steerHintLeft);
    fields.Reference("steerHintRight", steerHintRight);
}

void GameScreen::OnEnable() {
    PlaceMapButton();
    PlaceSteerHint();
}

void GameScreen::Start() {
    if (auto* joystick = gameObject().scene().FindComponent<Platform::Joystick>())
        joystick->onPointerDown.Subscribe(*this, [this] { OnJoystickTouched(); });
    auto* labels = gameObject().scene().FindComponent<MountainLabelLayout>();
    if (labels && steerHint)
        for (Platform::Graphic* part : steerHint->GetComponentsInChildren<Platform::Graphic>(true)) labels->KeepClearOf(*part);
    if (!mapButton) return;
    mapButton->onClick.Subscribe(*this, [this] { OpenMapPopup(); });
    if (labels)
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
    Place(*rect, *designed_, GameLogic::DataManager::GetJoystickOptions().leftHanded);
}

void GameScreen::PlaceSteerHint() {
    if (!steerHint) return;
    const bool shown = !GameLogic::DataManager::HasSteered();
    steerHint->SetActive(shown);
    auto* rect = steerHint->GetComponent<Platform::RectTransform>();
    if (!shown || !rect) return;
    if (!designedHint_) designedHint_ = Placement{rect->anchorMin, rect->anchorMax, rect->anchoredPosition, rect->pivot};
    const bool mirrored = GameLogic::DataManager::GetJoystickOptions().leftHanded;
    Place(*rect, *designedHint_, mirrored);
    if (steerHintLeft) steerHintLeft->SetActive(!mirrored);
    if (steerHintRight) steerHintRight->SetActive(mirrored);
}

void GameScreen::OnJoystickTouched() {
    if (!steerHint || !steerHint->activeSelf()) return;
    steerHint->SetActive(false);
    GameLogic::DataManager::MarkSteered();
}

}  // namespace Quillfen::UI
