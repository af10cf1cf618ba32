#pragma once
#include "platform/base/Math.h"

namespace Platform {

// What a component hears from the on-screen joystick it is bound to in the scene.
class JoystickListener {
public:
    virtual void OnPointerDown() = 0;
    // Each component in [-1, 1]; sent while pressed, whenever the value changes.
    virtual void OnJoystickValue(Vec2 value) = 0;
    virtual void OnPointerUp() = 0;

protected:
    ~JoystickListener() = default;
};

}  // namespace Platform
