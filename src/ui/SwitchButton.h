#pragma once
// A two-state switch whose handle slides between two fixed places. The scene binds its click:
// the switch's Button lists this object among its listeners. Changes made by a click are
// reported through OnSwitchStateChanged; SetState changes the state quietly.
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/ButtonListener.h"

namespace Platform {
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

    Platform::RectTransform* switchHandle = nullptr;
    float handleMoveDuration = 0.2f;  // seconds
    bool isOn = false;
    Platform::Vec2 onPosition{};   // the handle's anchored position when on; set on creation
    Platform::Vec2 offPosition{};
};
