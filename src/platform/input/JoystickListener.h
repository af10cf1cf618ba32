#pragma once
#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace Platform {

// A component that hears the on-screen joystick whose "listeners" in the scene name its object.
class JoystickListener : public Component {
public:
    virtual void OnPointerDown() = 0;
    // Each component in [-1, 1]; sent while pressed, whenever the value changes.
    virtual void OnJoystickValue(Vec2 value) = 0;
    virtual void OnPointerUp() = 0;
};

}  // namespace Platform
