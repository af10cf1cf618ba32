#pragma once
// What a front end reads from the player's gamepads, made into input events: the left stick
// whenever it moved since the last look, and each button as it goes down. The desktop and the
// page both look once a frame; several pads count as one.
#include "platform/base/Math.h"
#include "platform/input/InputQueue.h"

namespace Platform {

class GamepadInput {
public:
    struct State {
        Vec2 leftStick{};  // [-1, 1]^2, y up
        unsigned held = 0;  // one bit per PadButton

        void Hold(PadButton button) { held |= Bit(button); }
        bool IsHeld(PadButton button) const { return (held & Bit(button)) != 0; }
        // Another pad: its buttons join, and the stick pushed further wins.
        void Merge(const State& other);
    };

    void Queue(const State& now, InputQueue& input);

private:
    static constexpr unsigned Bit(PadButton button) { return 1u << static_cast<unsigned>(button); }

    State last_;
};

}  // namespace Platform
