#pragma once
// Where a finger (or the mouse) goes: the UI of the scene has the first say. A press it claims
// is the UI's until that finger lifts; a press on no UI may become the joystick finger (on the
// left part of the screen, see PointerJoystick). A finger that holds the joystick never presses
// a button it passes over. Screen pixels, origin bottom-left, y up.
#include "platform/base/Math.h"

namespace Platform {

class Joystick;
class PointerJoystick;
class UIInput;

class PointerRouter {
public:
    explicit PointerRouter(PointerJoystick& joystickPointer) : joystickPointer_(joystickPointer) {}

    // `ui` and `joystick` may be null (a scene without UI or without a joystick).
    void Down(long id, Vec2 pixel, UIInput* ui, Joystick* joystick);
    void Move(long id, Vec2 pixel, UIInput* ui, Joystick* joystick);
    void Up(long id, Vec2 pixel, UIInput* ui, Joystick* joystick);
    // The system took the finger away (a call came in, the gesture became the browser's): what it
    // held is let go without a tap.
    void Cancel(long id, UIInput* ui, Joystick* joystick);
    // Lets every finger go without a tap (the window lost focus).
    void CancelAll(UIInput* ui, Joystick* joystick);

private:
    PointerJoystick& joystickPointer_;
};

}  // namespace Platform
