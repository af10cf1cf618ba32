#pragma once
// The on-screen joystick: press, a value in [-1, 1]^2 and release, reported to the listener
// components on the objects bound in the scene. Front ends (a finger, keys, a script) drive it.
#include <vector>

#include "platform/Component.h"
#include "platform/JoystickListener.h"

namespace Platform {

class Joystick : public Component {
public:
    void Describe(Fields& fields) override;
    void Awake() override;

    void Press();
    // Clamped to length 1; ignored while not pressed.
    void SetValue(Vec2 value);
    void Release();

    bool IsPressed() const { return pressed_; }
    Vec2 value() const { return value_; }

    std::vector<SceneObject*> listenerObjects;  // designer field "listeners"
    float radius = 80;                          // reference pixels from centre to full deflection

private:
    std::vector<JoystickListener*> listeners_;
    bool pressed_ = false;
    Vec2 value_{};
};

}  // namespace Platform
