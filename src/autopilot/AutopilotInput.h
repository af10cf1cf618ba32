#pragma once
// Where the autopilot's hands go: the joystick and taps on what the screen shows. A front end
// implements it on the same path its finger or script input takes, so what the autopilot does
// can be recorded and replayed like any other input.
#include "platform/base/Math.h"

namespace Platform {
class SceneObject;
}

namespace Quillfen::Autopilot {

class AutopilotInput {
public:
    virtual ~AutopilotInput() = default;
    virtual void PressJoystick() = 0;
    // A value in [-1, 1]^2.
    virtual void MoveJoystick(Platform::Vec2 value) = 0;
    virtual void ReleaseJoystick() = 0;
    virtual void Tap(Platform::SceneObject& target) = 0;
};

}  // namespace Quillfen::Autopilot
