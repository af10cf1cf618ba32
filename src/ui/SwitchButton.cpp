/*
 * Keeps an on/off state and draws it as a tint, a label and a knob position. SetState places the
 * knob at once, while a click flips the state and starts a routine that slides it. The flip comes
 * before the event, so a listener that calls IsOn already reads the new state, even though the
 * knob is still moving.
 */
#include "ui/SwitchButton.h"

#include "audio/SoundManager.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Clock.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void SwitchButton::Describe(Platform::Fields& fields) {
    fields.Reference("switchHandle", switchHandle);
    fields.Field("handleMoveDuration", handleMoveDuration);
    fields.Reference("track", track);
    fields.Reference("onLabel", onLabel);
    fields.Reference("offLabel", offLabel);
    fields.Field("onColor", onColor);
    fields.Field("offColor", offColor);
    fields.Field("onPosition", onPosition);
    fields.Field("offPosition", offPosition);
}

// Sets only tint and labels; the knob stays where the scene put it until SetState or a click moves
// it.
void SwitchButton::Awake() { ShowState(); }

void SwitchButton::ShowState() {
    if (track) track->color = isOn ? onColor : offColor;
    if (onLabel) onLabel->SetActive(isOn);
    if (offLabel) offLabel->SetActive(!isOn);
}

void SwitchButton::OnButtonClick(Platform::Button& /*button*/) { OnSwitchButtonClicked(); }

void SwitchButton::SetState(bool turnOn) {
    isOn = turnOn;
    SetHandlePosition(turnOn ? onPosition : offPosition);
    ShowState();
}

void SwitchButton::OnSwitchButtonClicked() {
    isOn = !isOn;
    ShowState();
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
        // From x -120 to 120 over 0.2 s, the knob is at -60 after 0.05 s: a quarter of the 240
        // units.
        SetHandlePosition(start + (target - start) * Platform::Clamp01(elapsed / handleMoveDuration));
        elapsed += Platform::Time::deltaTime();
        co_await Platform::Wait::NextFrame();
    }
    // The loop's last write falls short of the target, so this lands the knob exactly. With a
    // duration of 0 the loop is skipped and the knob jumps here.
    SetHandlePosition(target);
}

void SwitchButton::SetHandlePosition(Platform::Vec2 position) {
    if (switchHandle) switchHandle->anchoredPosition = position;
}
