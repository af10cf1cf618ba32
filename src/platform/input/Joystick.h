#pragma once
// The on-screen joystick: press, a value in [-1, 1]^2 and release, reported through its events.
// Its listeners (the JoystickListener components of the objects the scene lists) are subscribed
// when the joystick awakes. Front ends (a finger, keys, a script) drive it.
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Platform {

class JoystickListener;

class Joystick : public Component {
public:
    void Describe(Fields& fields) override;
    void Awake() override;

    void Press();
    // Clamped to length 1; ignored while not pressed.
    void SetValue(Vec2 value);
    void Release();

    // A value's finest step, a thousandth: what scripts hold and what a finger's value is kept
    // to (finer is below what a thumb can aim), so a script touched in gives the very same values.
    static double RoundComponent(float component);
    static Vec2 Rounded(Vec2 value);

    bool IsPressed() const { return pressed_; }
    Vec2 value() const { return value_; }

    std::vector<JoystickListener*> listeners;  // designer field "listeners": those on the objects it names
    float radius = 64;                         // points from centre to full deflection (a thumb's reach)

    Event<> onPointerDown;
    Event<Vec2> onJoystickValue;  // while pressed, whenever the value changes
    Event<> onPointerUp;

private:
    bool pressed_ = false;
    Vec2 value_{};
};

}  // namespace Platform
