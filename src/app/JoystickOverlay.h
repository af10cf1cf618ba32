#pragma once
// The joystick ring and the knob under the finger, drawn over the world by every front end with
// a screen, faded with the joystick's UI group. A floating joystick shows only while held, where
// the finger landed; a fixed one also shows faintly at its resting place while nobody holds it.
// Held by a script or the keys, it shows where a thumb would rest.
#include <span>

#include "platform/render/Renderer.h"

namespace Platform {
class Engine;
}

namespace Quillfen::App {

class JoystickOverlay {
public:
    static constexpr float KRestingAlpha = 0.35f;  // of the held joystick's alpha

    // Valid until the next call.
    std::span<const Platform::OverlayShape> Shapes(Platform::Engine& engine);

private:
    Platform::OverlayShape shapes_[2];
};

}  // namespace Quillfen::App
