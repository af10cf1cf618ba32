#include "ui/SwitchButton.h"

#include "audio/SoundManager.h"
#include "platform/core/Fields.h"
#include "platform/time/Clock.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr Platform::Vec2 KOnPosition{120, 0};
constexpr Platform::Vec2 KOffPosition{-120, 0};
}  // namespace

void SwitchButton::Describe(Platform::Fields& fields) {
    fields.Reference("switchHandle", switchHandle);
    fields.Field("handleMoveDuration", handleMoveDuration);
}

void SwitchButton::Awake() {
    // Fixed by the switch's artwork, not by the scene.
    onPosition = KOnPosition;
    offPosition = KOffPosition;
}

void SwitchButton::OnButtonClick(Platform::Button& /*button*/) { OnSwitchButtonClicked(); }

void SwitchButton::SetState(bool turnOn) {
    isOn = turnOn;
    SetHandlePosition(turnOn ? onPosition : offPosition);
}

void SwitchButton::OnSwitchButtonClicked() {
    isOn = !isOn;
    const Platform::Vec2 target = isOn ? onPosition : offPosition;
    // A slide still under way is dropped where it is; the new one starts from there.
    StopAllRoutines();
    StartRoutine(SlideHandle(target));
    // Saved before the click's feedback: turning vibration on already vibrates for this click.
    if (OnSwitchStateChanged.Count() > 0) OnSwitchStateChanged.Invoke(isOn);
    if (Quillfen::GameLogic::SoundManager* sound = Quillfen::GameLogic::SoundManager::Instance) sound->PlayUIClick();
}

Platform::Routine SwitchButton::SlideHandle(Platform::Vec2 target) {
    const Platform::Vec2 start = switchHandle ? switchHandle->anchoredPosition : target;
    for (float elapsed = 0; elapsed < handleMoveDuration;) {
        SetHandlePosition(start + (target - start) * Platform::Clamp01(elapsed / handleMoveDuration));
        elapsed += Platform::Time::deltaTime();
        co_await Platform::Wait::NextFrame();
    }
    SetHandlePosition(target);
}

void SwitchButton::SetHandlePosition(Platform::Vec2 position) {
    if (switchHandle) switchHandle->anchoredPosition = position;
}
