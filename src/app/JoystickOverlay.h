#pragma once
// The joystick ring where the finger landed and the knob under it, drawn over the world by every
// front end with a screen. Held by a script or the keys, it shows where a left thumb would rest.
#include <span>

#include "platform/Renderer.h"

namespace Platform {
class Engine;
}

namespace Quillfen::App {

class JoystickOverlay {
public:
    // Valid until the next call.
    std::span<const Platform::OverlayShape> Shapes(Platform::Engine& engine);

private:
    Platform::OverlayShape shapes_[2];
};

}  // namespace Quillfen::App
