#pragma once
// What every front end with a screen draws over the scene: the joystick and, while a gamepad
// walks the UI, a frame around the focused control in the warm ink of the buttons' labels, edged
// in dusk so that it reads on the gold buttons as on the night sky.
#include <span>

#include "app/JoystickOverlay.h"
#include "platform/render/Renderer.h"

namespace Platform {
class Engine;
}

namespace Quillfen::App {

class ScreenOverlay {
public:
    static constexpr float KFocusGap = 6;    // pixels of a 720-pixel-high screen between control and frame
    static constexpr float KFocusWidth = 4;  // the frame's line, in the same pixels

    // Valid until the next call. `screenHeight` in pixels.
    std::span<const Platform::OverlayShape> Shapes(Platform::Engine& engine, int screenHeight);

private:
    JoystickOverlay joystick_;
    Platform::OverlayShape shapes_[4];
};

}  // namespace Quillfen::App
