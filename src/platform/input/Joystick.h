#pragma once
// The on-screen joystick: press, a value in [-1, 1]^2 and release, reported through its events.
// The scene binds the JoystickListener components of the objects it lists ("listeners") when the
// joystick awakes. Front ends (a finger, keys, a script) drive it.
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Platform {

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

    bool IsPressed() const { return pressed_; }
    Vec2 value() const { return value_; }

    std::vector<SceneObject*> listenerObjects;  // designer field "listeners"
    float radius = 64;                          // points from centre to full deflection (a thumb's reach)

    Event<> onPointerDown;
    Event<Vec2> onJoystickValue;  // while pressed, whenever the value changes
    Event<> onPointerUp;

private:
    bool pressed_ = false;
    Vec2 value_{};
};

}  // namespace Platform
