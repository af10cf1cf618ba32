/*
 * Holds the pressed state and value that its drivers set, and passes each accepted call on as an
 * event to the listeners subscribed in Awake. A repeated Press, or a Release while up, does
 * nothing, so down and up events alternate.
 */
#include "platform/input/Joystick.h"

#include <cmath>

#include "platform/core/Fields.h"
#include "platform/input/JoystickListener.h"

namespace Platform {

void Joystick::Describe(Fields& fields) {
    fields.Listeners("listeners", listeners);
    fields.Field("radius", radius, FieldRule::Positive);
}

void Joystick::Awake() {
    for (JoystickListener* listener : listeners) {
        onPointerDown.Subscribe(*listener, [listener] { listener->OnPointerDown(); });
        onJoystickValue.Subscribe(*listener, [listener](Vec2 value) { listener->OnJoystickValue(value); });
        onPointerUp.Subscribe(*listener, [listener] { listener->OnPointerUp(); });
    }
}

void Joystick::Press() {
    if (pressed_) return;
    pressed_ = true;
    value_ = {};
    onPointerDown.Invoke();
}

void Joystick::SetValue(Vec2 value) {
    if (!pressed_) return;
    const float length = value.Length();
    // Scaling both parts keeps the direction: (1, 1) becomes about (0.707, 0.707).
    value_ = length > 1 ? value / length : value;
    onJoystickValue.Invoke(value_);
}

double Joystick::RoundComponent(float component) {
    return std::round(static_cast<double>(component) * 1000.0) / 1000.0;
}

Vec2 Joystick::Rounded(Vec2 value) {
    return {static_cast<float>(RoundComponent(value.x)), static_cast<float>(RoundComponent(value.y))};
}

void Joystick::Release() {
    if (!pressed_) return;
    pressed_ = false;
    // Cleared before the event, so a listener that looks back sees a released joystick at zero.
    value_ = {};
    onPointerUp.Invoke();
}

}  // namespace Platform
