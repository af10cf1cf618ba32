#pragma once
// SDL's game controllers: opened as they are plugged in (those there at start arrive the same
// way) and closed as they go; each frame their left sticks and buttons are read and what changed
// is queued for the engine. Needs SDL's game controller subsystem.
#include "platform/input/GamepadInput.h"

union SDL_Event;
struct _SDL_GameController;

namespace Platform::Desktop {

class DesktopGamepads {
public:
    static constexpr int KMaxPads = 8;

    DesktopGamepads() = default;
    ~DesktopGamepads();
    DesktopGamepads(const DesktopGamepads&) = delete;
    DesktopGamepads& operator=(const DesktopGamepads&) = delete;

    // A controller added or removed; other events are left alone.
    void Handle(const SDL_Event& event);
    void Queue(InputQueue& input);
    int openCount() const;

private:
    _SDL_GameController* pads_[KMaxPads] = {};
    GamepadInput changes_;
};

}  // namespace Platform::Desktop
