#pragma once
// The desktop's window: SDL2 with an OpenGL ES 2 context, high-DPI aware, and the events the
// game reads from it (quit, fingers and the mouse, direction keys, gamepads, focus, minimising).
#include <memory>
#include <string>

#include "platform/base/Math.h"

namespace Platform {
class InputQueue;
}

namespace Platform::Desktop {

struct WindowSettings {
    std::string title = "Dusk Crow";
    int width = 1280;  // window points
    int height = 720;
    bool resizable = true;
    bool vsync = true;
};

class DesktopWindow {
public:
    // Nothing, with SDL's reason in `error`, when there is no display to open a window on.
    static std::unique_ptr<DesktopWindow> Open(const WindowSettings& settings, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Queues every waiting event for the engine's next frame; false once the player closed the
    // window or pressed Escape.
    bool PollEvents(InputQueue& input);
    // Drawable pixels (more than the window's points on a high-DPI screen).
    void DrawableSize(int& width, int& height) const;
    // Drawable pixels in a window point (1, or 2 on a high-DPI screen).
    float PixelsPerPoint() const;
    void Present();
    // Seconds on a steady clock, for the real-time loop.
    static double Now();
    // SDL's video driver.
    std::string DriverName() const;

private:
    struct Handles;
    explicit DesktopWindow(std::unique_ptr<Handles> handles);
    Vec2 ToPixels(float windowX, float windowY) const;
    Vec2 KeyDirection() const;

    std::unique_ptr<Handles> handles_;
};

}  // namespace Platform::Desktop
