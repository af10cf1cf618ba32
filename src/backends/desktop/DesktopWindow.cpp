/*
 * Opens an SDL window with an OpenGL ES 2 context and translates SDL's events into the engine's
 * input queue. Open does the set-up in stages and builds a DesktopWindow only once window and
 * context both exist, so the other methods can use these handles unchecked; gamepads alone may be
 * missing. Pointer positions leave here in drawable pixels with y up, whichever device they came
 * from. PollEvents is meant to run once per frame, ahead of the frame that uses its input, and
 * Present shows what was drawn.
 */
#include "backends/desktop/DesktopWindow.h"

#include <SDL.h>

#include "backends/desktop/DesktopGamepads.h"
#include "platform/base/Log.h"
#include "platform/input/InputQueue.h"

namespace Platform::Desktop {

// Keeps SDL's types out of the header. It has no destructor for window and context: Open must
// release them by hand when it fails, and ~DesktopWindow does so afterwards.
struct DesktopWindow::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<DesktopGamepads> gamepads;  // none when SDL cannot read controllers here
};

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowSettings& settings, std::string& error) {
    // Touch and mouse are handled apart: no mouse events made up from touches, nor the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Asks SDL to load a real OpenGL ES library instead of an ES profile of the desktop OpenGL
    // driver. Like the hints above, it is set before SDL_Init.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // Asked without a display, SDL probes its drivers noisily and ends on one that shows nothing.
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        error = "DISPLAY and WAYLAND_DISPLAY are unset";
        return nullptr;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // A driver that shows nothing only counts when asked for by name (SDL_VIDEODRIVER=offscreen
    // draws screenshots with no X server at all).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        error = "SDL found only its " + driver + " video driver";
        // SDL has started by now, so this and each later failure must call SDL_Quit before
        // returning.
        SDL_Quit();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    auto handles = std::make_unique<Handles>();
    handles->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.width, settings.height, flags);
    if (!handles->window) {
        // The error is copied before the clean-up, as later SDL calls may replace SDL's message.
        error = SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    handles->context = SDL_GL_CreateContext(handles->window);
    if (!handles->context) {
        error = std::string("no OpenGL ES 2 context: ") + SDL_GetError();
        SDL_DestroyWindow(handles->window);
        SDL_Quit();
        return nullptr;
    }
    // The swap interval set below applies to the current context, so this has to come first.
    SDL_GL_MakeCurrent(handles->window, handles->context);
    // Without controllers the game still plays by mouse, touch and keys.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        handles->gamepads = std::make_unique<DesktopGamepads>();
    else
        Log::Warning(std::string("no gamepads: ") + SDL_GetError());
    // A refused vsync is only logged, and the window opens all the same. The caller then cannot
    // count on Present to pace the loop.
    if (settings.vsync && SDL_GL_SetSwapInterval(1) != 0)
        Log::Warning(std::string("no vsync: ") + SDL_GetError());
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);
    // From here the window owns the handles. make_unique cannot be used because the constructor is
    // private.
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(handles)));
}

DesktopWindow::DesktopWindow(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

DesktopWindow::~DesktopWindow() {
    // The order matters: controllers are closed while SDL still runs, the context goes before its
    // window, and SDL_Quit comes last.
    handles_->gamepads.reset();
    SDL_GL_DeleteContext(handles_->context);
    SDL_DestroyWindow(handles_->window);
    SDL_Quit();
}

std::string DesktopWindow::DriverName() const {
    return SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?";
}

// This size can change while the window is open, through a resize or a move to another screen, so
// it is asked for anew and not stored.
void DesktopWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(handles_->window, &width, &height);
}

float DesktopWindow::PixelsPerPoint() const {
    int pointsWide = 0, pointsHigh = 0, pixelsWide = 0, pixelsHigh = 0;
    SDL_GetWindowSize(handles_->window, &pointsWide, &pointsHigh);
    DrawableSize(pixelsWide, pixelsHigh);
    // Uses the width alone: 2560 pixels over 1280 points gives 2. A zero size falls back to 1,
    // which avoids a division by zero.
    return pointsWide > 0 && pixelsWide > 0 ? static_cast<float>(pixelsWide) / static_cast<float>(pointsWide) : 1.0f;
}

void DesktopWindow::Present() { SDL_GL_SwapWindow(handles_->window); }

double DesktopWindow::Now() {
    // The counter's starting point is arbitrary, so only the difference between two calls means
    // anything.
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Window points (y down) to drawable pixels (y up).
Vec2 DesktopWindow::ToPixels(float windowX, float windowY) const {
    int pointsWide = 0, pointsHigh = 0, pixelsWide = 0, pixelsHigh = 0;
    SDL_GetWindowSize(handles_->window, &pointsWide, &pointsHigh);
    DrawableSize(pixelsWide, pixelsHigh);
    const float sx = pointsWide > 0 ? static_cast<float>(pixelsWide) / static_cast<float>(pointsWide) : 1.0f;
    const float sy = pointsHigh > 0 ? static_cast<float>(pixelsHigh) / static_cast<float>(pointsHigh) : 1.0f;
    // The flip uses the drawable height, after scaling. With 1280 by 720 points and 2560 by 1440
    // pixels, the point (100, 50) becomes (200, 1340).
    return {windowX * sx, static_cast<float>(pixelsHigh) - windowY * sy};
}

Vec2 DesktopWindow::KeyDirection() const {
    // SDL owns this array and updates it as events are pumped, so it is read after the event loop
    // in PollEvents.
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    Vec2 direction{};
    // Opposite keys cancel to 0, while an arrow and its letter together still count once. A
    // diagonal is (1, 1), not scaled to length 1.
    if (keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_A]) direction.x -= 1;
    if (keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_D]) direction.x += 1;
    if (keys[SDL_SCANCODE_UP] || keys[SDL_SCANCODE_W]) direction.y += 1;
    if (keys[SDL_SCANCODE_DOWN] || keys[SDL_SCANCODE_S]) direction.y -= 1;
    return direction;
}

bool DesktopWindow::PollEvents(InputQueue& input) {
    // The mouse shares the pointer calls with the fingers, under this id in place of a finger id.
    constexpr long KMouse = -1;
    int width = 0, height = 0;
    DrawableSize(width, height);
    // Fingers come in 0..1 of the window, y down.
    auto fingerPixel = [&](const SDL_TouchFingerEvent& finger) {
        // With a drawable height of 1440, a finger at y 0.25 lands on pixel 1080, counted from the
        // bottom.
        return Vec2{finger.x * static_cast<float>(width), (1 - finger.y) * static_cast<float>(height)};
    };
    auto mousePixel = [&](int x, int y) { return ToPixels(static_cast<float>(x), static_cast<float>(y)); };
    // Closing only clears this flag. The loop still drains the queue, and the input gathered is
    // passed on before false is returned.
    bool open = true;
    bool keysChanged = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST: input.FocusLost(); break;
                    case SDL_WINDOWEVENT_MINIMIZED: input.Hidden(); break;
                    case SDL_WINDOWEVENT_RESTORED: input.Shown(); break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_ESCAPE) open = false;
                keysChanged = true;
                break;
            case SDL_KEYUP: keysChanged = true; break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) input.PointerDown(KMouse, mousePixel(event.button.x, event.button.y));
                break;
            // Moves are passed on whether or not the left button is down, so the queue also gets
            // moves without a preceding PointerDown.
            case SDL_MOUSEMOTION: input.PointerMove(KMouse, mousePixel(event.motion.x, event.motion.y)); break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) input.PointerUp(KMouse, mousePixel(event.button.x, event.button.y));
                break;
            case SDL_FINGERDOWN: input.PointerDown(static_cast<long>(event.tfinger.fingerId), fingerPixel(event.tfinger)); break;
            case SDL_FINGERMOTION: input.PointerMove(static_cast<long>(event.tfinger.fingerId), fingerPixel(event.tfinger)); break;
            case SDL_FINGERUP: input.PointerUp(static_cast<long>(event.tfinger.fingerId), fingerPixel(event.tfinger)); break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
                if (handles_->gamepads) handles_->gamepads->Handle(event);
                break;
            default: break;
        }
    }
    // Sent once per poll, with the direction left after the last event, however many key events
    // arrived.
    if (keysChanged) input.Keys(KeyDirection());
    // Runs on every poll, even without events, because sticks and buttons are read by state.
    // Coming after the loop, it includes a controller that was just added.
    if (handles_->gamepads) handles_->gamepads->Queue(input);
    return open;
}

}  // namespace Platform::Desktop
