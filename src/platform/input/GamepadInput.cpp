/*
 * Turns successive gamepad snapshots into queue events by comparing each with the previous one, so
 * a button held over many frames is queued once.
 */
#include "platform/input/GamepadInput.h"

namespace Platform {

void GamepadInput::State::Merge(const State& other) {
    held |= other.held;
    // The comparison is strict, so equal pushes keep this stick.
    if (other.leftStick.SqrLength() > leftStick.SqrLength()) leftStick = other.leftStick;
}

void GamepadInput::Queue(const State& now, InputQueue& input) {
    if (now.leftStick != last_.leftStick) input.Stick(now.leftStick);
    for (PadButton button : {PadButton::South, PadButton::East, PadButton::Menu, PadButton::Up, PadButton::Down,
                             PadButton::Left, PadButton::Right})
        if (now.IsHeld(button) && !last_.IsHeld(button)) input.Pad(button);
    last_ = now;
}

}  // namespace Platform
