#pragma once
// A two-state switch: a knob that slides along a track, the track tinted gold while on, and the
// word for the state ("开" or "关") beside it. The scene binds its click: the switch's Button
// lists this object among its listeners. Changes made by a click are reported through
// OnSwitchStateChanged; SetState changes the state quietly.
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/ButtonListener.h"

namespace Platform {
class Image;
class RectTransform;
}

class SwitchButton : public Platform::ButtonListener {
public:
    void Describe(Platform::Fields& fields) override;
    void Awake() override;
    void OnButtonClick(Platform::Button& button) override;

    // No slide, no event, no sound.
    void SetState(bool turnOn);
    // The switch's click: flips, slides the handle over handleMoveDuration, reports, clicks.
    void OnSwitchButtonClicked();

    bool IsOn() const { return isOn; }

    Platform::Event<bool> OnSwitchStateChanged;

private:
    Platform::Routine SlideHandle(Platform::Vec2 target);
    void SetHandlePosition(Platform::Vec2 position);
    // The track's tint and the state's word.
    void ShowState();

    Platform::RectTransform* switchHandle = nullptr;
    Platform::Image* track = nullptr;          // optional
    Platform::SceneObject* onLabel = nullptr;  // optional: shown while on
    Platform::SceneObject* offLabel = nullptr;  // optional: shown while off
    Platform::Color onColor{1.0f, 0.77f, 0.42f, 1};
    Platform::Color offColor{0.23f, 0.19f, 0.33f, 1};
    float handleMoveDuration = 0.2f;  // seconds
    bool isOn = false;
    Platform::Vec2 onPosition{120, 0};  // the handle's anchored position when on
    Platform::Vec2 offPosition{-120, 0};
};
