/*
 * Keeps up to KMaxPads SDL controllers open and blends them into one gamepad for the engine.
 * Handle fills and frees slots as devices come and go, while Queue reads the open slots afresh,
 * merges them and lets changes_ work out what to send. A null slot is a free one, which the other
 * methods rely on.
 */
#include "backends/desktop/DesktopGamepads.h"

#include <SDL.h>

#include <string>

#include "platform/base/Log.h"

namespace Platform::Desktop {
namespace {

float AxisOf(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    // SDL's axis runs from -32768 to 32767, so full deflection is 1 one way and a hair beyond -1
    // the other.
    return static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
}

GamepadInput::State Read(SDL_GameController* pad) {
    GamepadInput::State state;
    // SDL's y points down.
    state.leftStick = {AxisOf(pad, SDL_CONTROLLER_AXIS_LEFTX), -AxisOf(pad, SDL_CONTROLLER_AXIS_LEFTY)};
    struct Binding {
        SDL_GameControllerButton sdl;
        PadButton pad;
    };
    // Buttons outside this table are ignored. Hold is called only for those down now; the state
    // starts afresh on each read.
    for (const Binding& b : {Binding{SDL_CONTROLLER_BUTTON_A, PadButton::South}, {SDL_CONTROLLER_BUTTON_B, PadButton::East},
                             {SDL_CONTROLLER_BUTTON_START, PadButton::Menu}, {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::Up},
                             {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::Down},
                             {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::Left},
                             {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::Right}})
        if (SDL_GameControllerGetButton(pad, b.sdl)) state.Hold(b.pad);
    return state;
}

}  // namespace

DesktopGamepads::~DesktopGamepads() {
    for (SDL_GameController* pad : pads_)
        if (pad) SDL_GameControllerClose(pad);
}

void DesktopGamepads::Handle(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // All slots are checked before one is filled, since a free slot may come before the one
        // that already holds this controller. In an added event, which is a device index, so it
        // has to be turned into an instance id to compare.
        for (SDL_GameController*& slot : pads_) {
            // SDL may announce a controller twice (there at start, then plugged in): keep one.
            if (slot && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(slot)) ==
                            SDL_JoystickGetDeviceInstanceID(event.cdevice.which))
                return;
        }
        for (SDL_GameController*& slot : pads_)
            if (!slot) {
                // A failed open leaves the slot null and thus free for the next controller.
                slot = SDL_GameControllerOpen(event.cdevice.which);
                if (slot) Log::Info(std::string("gamepad: ") + (SDL_GameControllerName(slot) ? SDL_GameControllerName(slot) : "?"));
                else Log::Warning(std::string("gamepad: cannot open it: ") + SDL_GetError());
                return;
            }
        Log::Warning("gamepad: more than " + std::to_string(KMaxPads) + " at once; the new one is not read");
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // In a removed event, which is already the instance id, unlike in the added event above.
        for (SDL_GameController*& slot : pads_)
            if (slot && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(slot)) == event.cdevice.which) {
                SDL_GameControllerClose(slot);
                slot = nullptr;
            }
    }
}

void DesktopGamepads::Queue(InputQueue& input) {
    // With no pad open, an empty state still goes to changes_, so it also sees the state after the
    // last controller has gone.
    GamepadInput::State state;
    for (SDL_GameController* pad : pads_)
        if (pad) state.Merge(Read(pad));
    changes_.Queue(state, input);
}

int DesktopGamepads::openCount() const {
    int count = 0;
    for (const SDL_GameController* pad : pads_) count += pad != nullptr;
    return count;
}

}  // namespace Platform::Desktop
