/*
 * Relays press, value and release to listeners gathered in Awake, and lets values through only
 * between a press and its release.
 */
#include "platform/Joystick.h"

#include "platform/Fields.h"

namespace Platform {

void Joystick::Describe(Fields& fields) {
    fields.Reference("listeners", listenerObjects);
    fields.Field("radius", radius, FieldRule::Positive);
}

void Joystick::Awake() {
    // Cleared first so a second Awake does not register listeners twice.
    listeners_.clear();
    for (SceneObject* object : listenerObjects) {
        if (!object) continue;
        for (const auto& component : object->components())
            if (auto* listener = dynamic_cast<JoystickListener*>(component.get())) listeners_.push_back(listener);
    }
}

void Joystick::Press() {
    if (pressed_) return;
    pressed_ = true;
    value_ = {};
    for (JoystickListener* listener : listeners_) listener->OnPointerDown();
}

void Joystick::SetValue(Vec2 value) {
    if (!pressed_) return;
    const float length = value.Length();
    // Longer values keep their direction: (3, 4) has length 5 and becomes (0.6, 0.8).
    value_ = length > 1 ? value / length : value;
    for (JoystickListener* listener : listeners_) listener->OnJoystickValue(value_);
}

void Joystick::Release() {
    if (!pressed_) return;
    pressed_ = false;
    // Reset before the calls, so a listener reading value() sees zero.
    value_ = {};
    for (JoystickListener* listener : listeners_) listener->OnPointerUp();
}

}  // namespace Platform
