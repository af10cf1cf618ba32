#pragma once
// The phone page around the game: the WebGL 1 context on the page's canvas, the canvas sized to
// the viewport at the device pixel ratio (capped at KMaxPixelRatio: above it a phone's fill rate
// drops frames for detail nobody sees), fingers, the mouse and keys queued for the engine, the
// page's lifecycle (hidden, shown, pagehide) and the context's loss and restoration, the audio
// unlock on the first touchend or click, the browser's gamepads read before each frame, and the
// requestAnimationFrame loop.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backends/web/Browser.h"
#include "platform/base/Math.h"
#include "platform/input/GamepadInput.h"

namespace Platform {
class InputQueue;
}

namespace Platform::Web {

// What the page tells the game; called from the browser's event handlers, between frames.
class PageListener {
public:
    virtual ~PageListener() = default;
    // The page went out of sight (another tab, the home screen, the phone locked) or is leaving.
    virtual void OnHidden() = 0;
    virtual void OnShown() = 0;
    // Every GL object is gone; the next frame after OnContextRestored must make them again.
    virtual void OnContextRestored() = 0;
    // A package of the files fetched after the first one is in the file system (ok), or could
    // not be had (why); `more` while another is still to come.
    virtual void OnLaterFiles(bool ok, bool more, const std::string& why) = 0;
    // For the page's test hook window.duskcrow (made in Browser.js).
    virtual std::string DumpState() = 0;
    virtual double GameTime() = 0;
    // Runs fixed frames until the game clock reaches `seconds` (a page opened with ?step only).
    virtual void AdvanceTo(double seconds) = 0;
    // The screen box of the UI object at `path`, in drawing-buffer pixels with y up.
    virtual bool ScreenBoundsOf(const std::string& path, Rect& bounds) = 0;
    // The text of the label at `path` while it shows; false when there is none.
    virtual bool ShownTextOf(const std::string& path, std::string& text) = 0;
    virtual float JoystickRadius() = 0;  // drawing-buffer pixels; 0 while the game hides the joystick
    virtual float JoystickDeadZone() = 0;  // of the radius: the finger's offset that gives nothing
};

class WebPage {
public:
    static constexpr double KMaxPixelRatio = 2;

    // Makes the context on "#canvas"; nothing, with the reason, when the browser has no WebGL.
    static std::unique_ptr<WebPage> Open(std::string& error);
    // The value of `name` in the page's query string, when it is there.
    static std::optional<std::string> QueryValue(const std::string& name);
    // The browser's prefers-reduced-motion: the player asked the device for less motion.
    static bool PrefersReducedMotion();
    // navigator.languages, most wanted first, comma-separated ("en-GB,en,zh-CN"); "" for none.
    static std::string Languages();
    // The language the page's shell shows its own words in (<html lang>: "zh" or "en").
    static std::string ShellLanguage();
    // Puts a plain message where the game would be (no WebGL, a broken bundle).
    static void ShowMessage(const std::string& text);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    // Events go to `input` and `listener` from now on; both must outlive the page.
    void Attach(InputQueue& input, PageListener& listener);
    // Sizes the drawing buffer to the canvas's CSS size at the capped pixel ratio; the buffer's
    // pixels out. The page's layout is read only when it has changed since (LayoutChanged).
    void FitCanvas(int& width, int& height);
    // The safe area's insets (notches, rounded corners, the home bar) in drawing-buffer pixels:
    // env(safe-area-inset-*) as the page shell's probe element read it at the last FitCanvas
    // after a change.
    const EdgeInsets& Insets() const { return insets_; }
    bool IsContextLost() const { return contextLost_; }
    // Runs `frame` with the real seconds since the last one on every animation frame, for the
    // life of the page; returns at once. No time counts while the page is hidden.
    void Run(std::function<void(float)> frame);
    // Takes the loading bar away and notes the time, once.
    void FirstFrameDrawn();
    // Fetches the files the first screens do not need into the file system: the first flight's
    // (flight.data, listed in flight.json), then the rest (later.data); the listener hears how
    // each went. Returns at once.
    void FetchLaterPackages();
    void LaterFiles(bool ok, bool more, const std::string& why);

    // Browser event handlers; public for the C callbacks only.
    // CSS pixels from the canvas's top-left.
    void Touch(TouchKind kind, long id, double cssX, double cssY);
    void Mouse(int type, const void* mouseEvent);
    void Key(int type, const void* keyEvent);
    void Visibility(bool hidden);
    void Blur();
    void ContextLost();
    void ContextRestored();
    // The window, the visual viewport or the orientation changed: the next FitCanvas reads again.
    void LayoutChanged() { layoutChanged_ = true; }
    void AnimationFrame();
    PageListener* listener() { return listener_; }
    // Median milliseconds of the last frames' work (game and drawing), for the page benchmark.
    double MedianFrameMs() const;
    float CssPerPixel() const { return cssWidth_ > 0 && width_ > 0 ? static_cast<float>(cssWidth_ / width_) : 1.0f; }
    int bufferHeight() const { return height_; }

private:
    explicit WebPage(int context) : context_(context) {}
    void ReadLayout();
    Vec2 ToPixels(double cssX, double cssY) const;
    void QueueKeys();
    // Every connected pad, as the browser's standard layout names its buttons and sticks.
    void PollGamepads();

    static constexpr int KTimedFrames = 120;

    int context_;
    double frameMs_[KTimedFrames] = {};  // how long the last frames took to run and draw, ring
    int timedFrames_ = 0;
    InputQueue* input_ = nullptr;
    PageListener* listener_ = nullptr;
    std::function<void(float)> frame_;
    double lastFrameMs_ = -1;
    int width_ = 1, height_ = 1;  // drawing buffer pixels
    double cssWidth_ = 1, cssHeight_ = 1;
    EdgeInsets insets_{};
    bool layoutChanged_ = true;
    bool contextLost_ = false;
    bool hidden_ = false;
    bool firstFrame_ = true;
    unsigned keys_ = 0;  // held direction keys, one bit each
    GamepadInput gamepads_;
};

}  // namespace Platform::Web
