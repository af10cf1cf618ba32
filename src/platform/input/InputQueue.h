#pragma once
// What a front end hands the engine between frames: fingers (with the id the system gave them),
// the held direction keys, a gamepad's left stick and button presses, focus lost and the page
// hidden or shown; and what a script or the autopilot does with the joystick and the UI. The engine drains the queue
// in the input phase of its next frame, in the order the events came. Fixed room, so queuing
// never allocates; a front end that somehow queues more than that in one frame loses moves
// first, after one warning (see Push).
#include <array>
#include <cstddef>

#include "platform/base/Math.h"

namespace Platform {

// The gamepad buttons the game answers, by their place on the pad (south is A on most pads).
enum class PadButton { South, East, Menu, Up, Down, Left, Right };

struct InputEvent {
    enum class Kind {
        PointerDown,    // `pointer` at `position`
        PointerMove,
        PointerUp,
        PointerCancel,  // the system took the finger: no tap
        Keys,           // `position` holds the direction keys as -1/0/1 parts
        Stick,          // `position` holds a gamepad's left stick as read, in [-1, 1]^2, y up
        Pad,            // `button` was pressed on a gamepad
        FocusLost,      // every finger let go
        Hidden,         // no game time passes until Shown
        Shown,
        // A script's or the autopilot's hands, which work the controls rather than the screen:
        JoystickPress,    // the scene's joystick is taken, as by a finger on it
        JoystickValue,    // `position` holds the joystick's value, in [-1, 1]^2, y up
        JoystickRelease,
        Tap,              // down and up at once at `position`, for the UI only (never the joystick)
    };
    Kind kind = Kind::PointerMove;
    long pointer = 0;
    Vec2 position{};  // screen pixels, origin bottom-left, y up
    PadButton button = PadButton::South;
};

class InputQueue {
public:
    static constexpr std::size_t KCapacity = 256;

    void Push(const InputEvent& event);
    void PointerDown(long pointer, Vec2 position) { Push({InputEvent::Kind::PointerDown, pointer, position}); }
    void PointerMove(long pointer, Vec2 position) { Push({InputEvent::Kind::PointerMove, pointer, position}); }
    void PointerUp(long pointer, Vec2 position) { Push({InputEvent::Kind::PointerUp, pointer, position}); }
    void PointerCancel(long pointer) { Push({InputEvent::Kind::PointerCancel, pointer, {}}); }
    void Keys(Vec2 direction) { Push({InputEvent::Kind::Keys, 0, direction}); }
    void Stick(Vec2 value) { Push({InputEvent::Kind::Stick, 0, value}); }
    void Pad(PadButton button) { Push({InputEvent::Kind::Pad, 0, {}, button}); }
    void FocusLost() { Push({InputEvent::Kind::FocusLost, 0, {}}); }
    void Hidden() { Push({InputEvent::Kind::Hidden, 0, {}}); }
    void Shown() { Push({InputEvent::Kind::Shown, 0, {}}); }
    void JoystickPress() { Push({InputEvent::Kind::JoystickPress, 0, {}}); }
    void JoystickValue(Vec2 value) { Push({InputEvent::Kind::JoystickValue, 0, value}); }
    void JoystickRelease() { Push({InputEvent::Kind::JoystickRelease, 0, {}}); }
    void Tap(Vec2 position) { Push({InputEvent::Kind::Tap, 0, position}); }

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const InputEvent& operator[](std::size_t index) const { return events_[index]; }
    void Clear() { count_ = 0; }

private:
    std::array<InputEvent, KCapacity> events_{};
    std::size_t count_ = 0;
    bool warned_ = false;
};

}  // namespace Platform
