/*
 * Lays out the flight overlay for the player's chosen hand, and runs the steering hint and the
 * first-lighting lesson. OnEnable redoes the placement and clears the lesson, while Start
 * subscribes to the joystick, the mountains and the map button. The saved progress decides whether
 * the hint shows and whether a lighting counts as the first.
 */
#include "ui/GameScreen.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Joystick.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "progress/DataManager.h"
#include "ui/UIManager.h"
#include "world/MountainLabelLayout.h"
#include "world/MountainManager.h"

namespace Quillfen::UI {

// Mirrored across the screen's upright middle for the left-handed.
void GameScreen::Place(Platform::RectTransform& rect, const Placement& d, bool mirrored) {
    // Mirroring turns x into 1 - x, which swaps the order of the two edges, so the new minimum
    // comes from the old maximum: anchors 0.7 to 0.9 become 0.1 to 0.3.
    rect.anchorMin = mirrored ? Platform::Vec2{1 - d.anchorMax.x, d.anchorMin.y} : d.anchorMin;
    rect.anchorMax = mirrored ? Platform::Vec2{1 - d.anchorMin.x, d.anchorMax.y} : d.anchorMax;
    // Offset and pivot flip together: pivot 1 with offset -40 becomes pivot 0 with offset 40,
    // which keeps the same gap to the opposite side.
    rect.anchoredPosition = mirrored ? Platform::Vec2{-d.anchoredPosition.x, d.anchoredPosition.y} : d.anchoredPosition;
    rect.pivot = mirrored ? Platform::Vec2{1 - d.pivot.x, d.pivot.y} : d.pivot;
}

void GameScreen::Describe(Platform::Fields& fields) {
    fields.Reference("mapButton", mapButton);
    fields.Reference("steerHint", steerHint);
    fields.Reference("steerHintLeft", steerHintLeft);
    fields.Reference("steerHintRight", steerHintRight);
    fields.Reference("lightLesson", lightLesson);
    fields.Field("lessonDelay", lessonDelay);
    fields.Field("lessonDuration", lessonDuration);
    fields.Field("lessonFade", lessonFade);
}

void GameScreen::OnEnable() {
    PlaceMapButton();
    PlaceSteerHint();
    // A lesson cut short by the end of its flight does not come back with the next one.
    if (lightLesson) lightLesson->alpha = 0;
}

void GameScreen::Start() {
    if (auto* joystick = gameObject().scene().FindComponent<Platform::Joystick>())
        joystick->onPointerDown.Subscribe(*this, [this] { OnJoystickTouched(); });
    if (MountainManager* mountains = MountainManager::Instance)
        mountains->MountainLit.Subscribe(*this, [this](int) { OnMountainLit(); });
    auto* labels = gameObject().scene().FindComponent<MountainLabelLayout>();
    // Either group may be absent. A missing lesson becomes a null entry here, which the loop
    // skips.
    for (Platform::SceneObject* group : {steerHint, lightLesson ? &lightLesson->gameObject() : nullptr})
        if (labels && group)
            for (Platform::Graphic* part : group->GetComponentsInChildren<Platform::Graphic>(true)) labels->KeepClearOf(*part);
    // Only the button's own wiring follows, so an overlay without one still has the subscriptions
    // made above.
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
    // Captured once, before Place first writes to the rectangle. Read again later, an already
    // mirrored layout would pass for the design.
    if (!designed_) designed_ = Placement{rect->anchorMin, rect->anchorMax, rect->anchoredPosition, rect->pivot};
    Place(*rect, *designed_, GameLogic::DataManager::GetJoystickOptions().leftHanded);
}

void GameScreen::PlaceSteerHint() {
    if (!steerHint) return;
    const bool shown = !GameLogic::DataManager::HasSteered();
    steerHint->SetActive(shown);
    auto* rect = steerHint->GetComponent<Platform::RectTransform>();
    // A hidden hint is neither captured nor placed; that waits until it is to be shown.
    if (!shown || !rect) return;
    if (!designedHint_) designedHint_ = Placement{rect->anchorMin, rect->anchorMax, rect->anchoredPosition, rect->pivot};
    const bool mirrored = GameLogic::DataManager::GetJoystickOptions().leftHanded;
    Place(*rect, *designedHint_, mirrored);
    if (steerHintLeft) steerHintLeft->SetActive(!mirrored);
    if (steerHintRight) steerHintRight->SetActive(mirrored);
}

void GameScreen::OnJoystickTouched() {
    // Runs at each press of the joystick. Once the hint is inactive it stops here, so the save is
    // marked only by the touch that dismisses the hint.
    if (!steerHint || !steerHint->activeSelf()) return;
    steerHint->SetActive(false);
    GameLogic::DataManager::MarkSteered();
}

// Only the first lighting teaches: the lit map then holds that one mountain.
void GameScreen::OnMountainLit() {
    if (!lightLesson) return;
    const GameLogic::StatusMap lit = GameLogic::DataManager::GetMountainLightStatus();
    // Entries stored as false do not count. The test needs the new lighting to be saved before
    // MountainLit is raised, or the first one would count 0 here.
    const auto count = std::count_if(lit.begin(), lit.end(), [](const GameLogic::StatusMap::Entry& e) { return e.second; });
    if (count != 1) return;
    Invoke(&GameScreen::ShowLightLesson, lessonDelay);
    // Both delays run from the lighting. With the defaults the fade-in starts at 3 s and the
    // fade-out at 11 s, so the lesson is at full alpha from about 3.5 s.
    Invoke(&GameScreen::HideLightLesson, lessonDelay + lessonDuration);
}

void GameScreen::ShowLightLesson() { StartRoutine(FadeLightLesson(1)); }

void GameScreen::HideLightLesson() { StartRoutine(FadeLightLesson(0)); }

Platform::Routine GameScreen::FadeLightLesson(float to) {
    // Needs lightLesson, which OnMountainLit checks before it schedules either fade. Starting from
    // the current alpha avoids a jump.
    const float from = lightLesson->alpha;
    for (float elapsed = 0; elapsed < lessonFade;) {
        elapsed += Platform::Time::deltaTime();
        // Time is advanced before the write, so the last step can overshoot; the clamp holds 0.6 s
        // of a 0.5 s fade at 1.
        lightLesson->alpha = from + (to - from) * std::clamp(elapsed / lessonFade, 0.0f, 1.0f);
        co_await Platform::Wait::NextFrame();
    }
    lightLesson->alpha = to;
}

}  // namespace Quillfen::UI
