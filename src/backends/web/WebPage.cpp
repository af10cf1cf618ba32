// Sections: the page's JavaScript side; opening; events; the loop; the test hook.
#include "backends/web/WebPage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "backends/web/Browser.h"
#include "platform/input/InputQueue.h"

namespace {

constexpr const char* KCanvas = "#canvas";
constexpr long KMouse = -1;  // the pointer id of the mouse; fingers have the browser's ids (>= 0)

Platform::Web::WebPage* thePage = nullptr;  // the browser's callbacks reach the one page through it


EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void*) {
    if (thePage) thePage->Mouse(type, event);
    // True makes Emscripten prevent the browser's default action for the event.
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
    if (thePage) thePage->Key(type, event);
    return EM_FALSE;  // the browser's own keys keep working
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (thePage) thePage->Visibility(event->hidden);
    return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
    if (thePage) thePage->Blur();
    return EM_FALSE;
}

EM_BOOL OnContextLost(int, const void*, void*) {
    if (thePage) thePage->ContextLost();
    return EM_TRUE;  // otherwise the browser never gives the context back
}

EM_BOOL OnContextRestored(int, const void*, void*) {
    if (thePage) thePage->ContextRestored();
    return EM_TRUE;
}

void OnAnimationFrame(void*) {
    if (thePage) thePage->AnimationFrame();
}

// One bit for each direction, so keys_ can hold several at once.
enum KeyBit : unsigned { KLeft = 1, KRight = 2, KUp = 4, KDown = 8 };

// Compares the code of the physical key, not the letter it types, so the four letter keys keep
// their places whatever the keyboard layout. Other keys give 0, which Key ignores.
unsigned KeyBitOf(const char* code) {
    if (!std::strcmp(code, "ArrowLeft") || !std::strcmp(code, "KeyA")) return KLeft;
    if (!std::strcmp(code, "ArrowRight") || !std::strcmp(code, "KeyD")) return KRight;
    if (!std::strcmp(code, "ArrowUp") || !std::strcmp(code, "KeyW")) return KUp;
    if (!std::strcmp(code, "ArrowDown") || !std::strcmp(code, "KeyS")) return KDown;
    return 0;
}

std::string dumpBuffer;  // what the last dumpState or textOf returned, alive until the next call

EmscriptenGamepadEvent padStatus;  // filled by the browser for each pad in turn, each frame

// The standard layout: buttons 0 (south), 1 (east), 9 (start, or the menu button), 12-15 (the
// d-pad); axes 0 and 1 the left stick, y down.
Platform::GamepadInput::State ReadPad(const EmscriptenGamepadEvent& pad) {
    using Platform::PadButton;
    Platform::GamepadInput::State state;
    // Negating turns a stick pushed up, axis 1 at -1, into y = 1. A pad with fewer than two axes
    // keeps the state's default stick.
    if (pad.numAxes >= 2) state.leftStick = {static_cast<float>(pad.axis[0]), -static_cast<float>(pad.axis[1])};
    struct Binding {
        int index;
        PadButton button;
    };
    // Each index is checked against the pad's own button count: a pad with 10 buttons can hold
    // Menu (9) but has no d-pad.
    for (const Binding& b : {Binding{0, PadButton::South}, {1, PadButton::East}, {9, PadButton::Menu}, {12, PadButton::Up},
                             {13, PadButton::Down}, {14, PadButton::Left}, {15, PadButton::Right}})
        if (b.index < pad.numButtons && pad.digitalButton[b.index]) state.Hold(b.button);
    return state;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void duskcrow_touch(int kind, double id, double cssX, double cssY) {
    if (thePage) thePage->Touch(static_cast<Platform::Web::TouchKind>(kind), static_cast<long>(id), cssX, cssY);
}

EMSCRIPTEN_KEEPALIVE void duskcrow_layout_changed() {
    if (thePage) thePage->LayoutChanged();
}

EMSCRIPTEN_KEEPALIVE void duskcrow_page_visibility(int hidden) {
    if (thePage) thePage->Visibility(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE const char* duskcrow_dump_state() {
    // Without a page or an attached listener the answer is the word null, not a null pointer.
    dumpBuffer = thePage && thePage->listener() ? thePage->listener()->DumpState() : "null";
    return dumpBuffer.c_str();
}

EMSCRIPTEN_KEEPALIVE double duskcrow_game_time() {
    return thePage && thePage->listener() ? thePage->listener()->GameTime() : -1;
}

EMSCRIPTEN_KEEPALIVE void duskcrow_advance_to(double seconds) {
    if (thePage && thePage->listener()) thePage->listener()->AdvanceTo(seconds);
}

// Shares dumpBuffer with duskcrow_dump_state, so a caller must copy one answer before asking for
// the other. Null means no page, no listener or no such label showing.
EMSCRIPTEN_KEEPALIVE const char* duskcrow_text_of(const char* path) {
    if (!thePage || !thePage->listener() || !thePage->listener()->ShownTextOf(path, dumpBuffer)) return nullptr;
    return dumpBuffer.c_str();
}

// Writes left, top, right and bottom in CSS pixels to the four doubles at `out`, and only when it
// returns 1. Buffer y runs up and CSS y down, so the box's max y becomes the top: with a height of
// 1600, 0.5 CSS pixels per buffer pixel and y from 200 to 300, the top is (1600 - 300) * 0.5 = 650
// and the bottom 700.
EMSCRIPTEN_KEEPALIVE int duskcrow_rect_of(const char* path, double* out) {
    Platform::Rect bounds;
    if (!thePage || !thePage->listener() || !thePage->listener()->ScreenBoundsOf(path, bounds)) return 0;
    const double css = thePage->CssPerPixel(), height = thePage->bufferHeight();
    out[0] = bounds.min.x * css;
    out[1] = (height - bounds.max.y) * css;
    out[2] = bounds.max.x * css;
    out[3] = (height - bounds.min.y) * css;
    return 1;
}

EMSCRIPTEN_KEEPALIVE void duskcrow_later_files(int ok, int more, const char* why) {
    if (thePage) thePage->LaterFiles(ok != 0, more != 0, why);
}

EMSCRIPTEN_KEEPALIVE double duskcrow_median_frame_ms() { return thePage ? thePage->MedianFrameMs() : 0; }

EMSCRIPTEN_KEEPALIVE double duskcrow_joystick_radius() {
    return thePage && thePage->listener() ? thePage->listener()->JoystickRadius() * thePage->CssPerPixel() : 0;
}

// A fraction of the radius, so unlike the radius it needs no scaling to CSS pixels.
EMSCRIPTEN_KEEPALIVE double duskcrow_joystick_dead_zone() {
    return thePage && thePage->listener() ? thePage->listener()->JoystickDeadZone() : 0;
}
}

namespace Platform::Web {

std::unique_ptr<WebPage> WebPage::Open(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    // Without alpha the page behind the canvas cannot show through. With no depth or stencil
    // buffer asked for, drawing cannot count on either test and has to get its layering from the
    // order of the draws.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(KCanvas, &attributes);
    // Emscripten reports failure as zero or a negative code, so only a positive handle is a
    // context.
    if (context <= 0) {
        error = "this browser cannot draw with WebGL";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    // The constructor is private and std::make_unique could not reach it, hence the plain new.
    std::unique_ptr<WebPage> page(new WebPage(static_cast<int>(context)));
    thePage = page.get();
    return page;
}

std::optional<std::string> WebPage::QueryValue(const std::string& name) {
    return TakeText(duskcrow_browser_query_value(name.c_str()));
}

bool WebPage::PrefersReducedMotion() { return duskcrow_browser_prefers_reduced_motion() != 0; }

std::string WebPage::Languages() { return TakeText(duskcrow_browser_languages()).value_or(""); }

std::string WebPage::ShellLanguage() { return TakeText(duskcrow_browser_shell_language()).value_or(""); }

void WebPage::ShowMessage(const std::string& text) { duskcrow_browser_show_message(text.c_str()); }

WebPage::~WebPage() {
    // The callbacks registered in Attach are not removed here; once thePage is null they find no
    // page to call.
    if (thePage == this) thePage = nullptr;
}

void WebPage::Attach(InputQueue& input, PageListener& listener) {
    input_ = &input;
    listener_ = &listener;
    // duskcrow_touch casts its kind back to TouchKind, so the page is given the enum's own numbers
    // here.
    duskcrow_browser_listen_for_touches(static_cast<int>(TouchKind::Start), static_cast<int>(TouchKind::Move),
                                        static_cast<int>(TouchKind::End), static_cast<int>(TouchKind::Cancel));
    duskcrow_browser_follow_visual_viewport();
    emscripten_set_mousedown_callback(KCanvas, nullptr, EM_FALSE, OnMouse);
    emscripten_set_mousemove_callback(KCanvas, nullptr, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(KCanvas, nullptr, EM_FALSE, OnMouse);
    // Keys and blur are heard on the window, because a canvas without keyboard focus gets no key
    // events.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnBlur);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_webglcontextlost_callback(KCanvas, nullptr, EM_FALSE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(KCanvas, nullptr, EM_FALSE, OnContextRestored);
    duskcrow_browser_listen_for_layout_changes();
    duskcrow_browser_listen_for_page_hide();
    duskcrow_browser_install_test_hook();
}

void WebPage::FitCanvas(int& width, int& height) {
    // layoutChanged_ starts true, so the first call measures the page and gives real sizes instead
    // of the initial 1 by 1.
    if (layoutChanged_) ReadLayout();
    width = width_;
    height = height_;
}

void WebPage::ReadLayout() {
    layoutChanged_ = false;
    emscripten_get_element_css_size(KCanvas, &cssWidth_, &cssHeight_);
    // A canvas 390.3 CSS pixels wide on a screen of ratio 3 uses the cap of 2: 780.6 rounds to a
    // buffer width of 781. The lower limit of 1 keeps a collapsed canvas from asking for an empty
    // buffer.
    const double ratio = std::min(emscripten_get_device_pixel_ratio(), KMaxPixelRatio);
    const int wantWidth = std::max(1, static_cast<int>(std::lround(cssWidth_ * ratio)));
    const int wantHeight = std::max(1, static_cast<int>(std::lround(cssHeight_ * ratio)));
    // Setting a canvas's size clears it even when the size is the same, so it is set only on a
    // real change.
    if (wantWidth != width_ || wantHeight != height_) {
        emscripten_set_canvas_element_size(KCanvas, wantWidth, wantHeight);
        width_ = wantWidth;
        height_ = wantHeight;
    }
    // Taken from the rounded buffer width, not from the ratio, so the insets are in the pixels the
    // buffer really has. A canvas of no width falls back to 1 instead of dividing by zero.
    const double scale = cssWidth_ > 0 ? width_ / cssWidth_ : 1.0;
    double css[4];
    duskcrow_browser_safe_insets(css);
    insets_ = {static_cast<float>(css[0] * scale), static_cast<float>(css[1] * scale), static_cast<float>(css[2] * scale),
               static_cast<float>(css[3] * scale)};
}

// CSS pixels from the canvas's top-left to buffer pixels with y up.
Vec2 WebPage::ToPixels(double cssX, double cssY) const {
    // Width and height were rounded separately, so each axis has its own scale. With a canvas 800
    // CSS pixels high and a buffer of 1600, cssY 100 becomes 1600 - 200 = 1400.
    const double sx = cssWidth_ > 0 ? width_ / cssWidth_ : 1.0, sy = cssHeight_ > 0 ? height_ / cssHeight_ : 1.0;
    return {static_cast<float>(cssX * sx), static_cast<float>(height_ - cssY * sy)};
}

void WebPage::Touch(TouchKind kind, long id, double cssX, double cssY) {
    if (!input_) return;
    const Vec2 pixel = ToPixels(cssX, cssY);
    switch (kind) {
        case TouchKind::Start: input_->PointerDown(id, pixel); break;
        case TouchKind::Move: input_->PointerMove(id, pixel); break;
        case TouchKind::End: input_->PointerUp(id, pixel); break;
        case TouchKind::Cancel: input_->PointerCancel(id); break;
    }
}

void WebPage::Mouse(int type, const void* mouseEvent) {
    // The header declares the event as void, so this cast must match the type that OnMouse
    // receives.
    const auto& event = *static_cast<const EmscriptenMouseEvent*>(mouseEvent);
    if (!input_) return;
    const Vec2 pixel = ToPixels(static_cast<double>(event.targetX), static_cast<double>(event.targetY));
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event.button == 0) input_->PointerDown(KMouse, pixel);
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE: input_->PointerMove(KMouse, pixel); break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event.button == 0) {
                input_->PointerUp(KMouse, pixel);
                // Browsers let sound start only from a player's gesture, so audio is resumed
                // inside the release's own handler and not in a later frame.
                duskcrow_browser_resume_audio();
            }
            break;
        default: break;
    }
}

void WebPage::Key(int type, const void* keyEvent) {
    const auto& event = *static_cast<const EmscriptenKeyboardEvent*>(keyEvent);
    const unsigned bit = KeyBitOf(event.code);
    if (!bit) return;
    const unsigned before = keys_;
    if (type == EMSCRIPTEN_EVENT_KEYDOWN)
        keys_ |= bit;
    else
        keys_ &= ~bit;
    // A held key sends keydown again and again; a direction is queued only when the set of held
    // keys changes.
    if (keys_ != before) QueueKeys();
}

// Queues the whole direction, not the change. Opposite keys cancel out, so left with right gives x
// = 0, while right with up gives (1, 1), which is not normalised here.
void WebPage::QueueKeys() {
    if (!input_) return;
    Vec2 direction{};
    if (keys_ & KLeft) direction.x -= 1;
    if (keys_ & KRight) direction.x += 1;
    if (keys_ & KUp) direction.y += 1;
    if (keys_ & KDown) direction.y -= 1;
    input_->Keys(direction);
}

void WebPage::Blur() {
    // A key released while another window has the focus sends no keyup here, so without this reset
    // the direction would stay held.
    keys_ = 0;
    if (input_) {
        input_->Keys({});
        input_->FocusLost();
    }
}

void WebPage::Visibility(bool hidden) {
    // Both the visibilitychange callback and duskcrow_page_visibility lead here, so a repeated
    // state is dropped and the audio, the input and the listener get each change once.
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        // No frame may come while hidden: what must happen now happens here, not in the next one.
        duskcrow_browser_suspend_audio();
        keys_ = 0;
        if (input_) input_->Hidden();
        if (listener_) listener_->OnHidden();
    } else {
        // Makes the next AnimationFrame count 0 seconds, so the time away does not arrive as one
        // huge step.
        lastFrameMs_ = -1;
        duskcrow_browser_resume_audio_if_unlocked();
        if (input_) input_->Shown();
        if (listener_) listener_->OnShown();
    }
}

void WebPage::ContextLost() { contextLost_ = true; }

void WebPage::ContextRestored() {
    // Comes before the listener's call, since the GL objects it makes go to the current context.
    // IsContextLost is already false by then as well.
    emscripten_webgl_make_context_current(context_);
    contextLost_ = false;
    if (listener_) listener_->OnContextRestored();
}

void WebPage::Run(std::function<void(float)> frame) {
    frame_ = std::move(frame);
    // A rate of 0 selects requestAnimationFrame, and EM_FALSE lets the call return instead of
    // unwinding the caller's stack.
    emscripten_set_main_loop_arg(OnAnimationFrame, nullptr, 0, EM_FALSE);
}

void WebPage::PollGamepads() {
    // Emscripten's count and status calls read the last sample, so the sample must be taken first.
    if (!input_ || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    Platform::GamepadInput::State state;
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count; ++i)
        if (emscripten_get_gamepad_status(i, &padStatus) == EMSCRIPTEN_RESULT_SUCCESS && padStatus.connected)
            state.Merge(ReadPad(padStatus));
    // All connected pads are merged into one state. It is queued even when no pad is connected,
    // and is then the default state, so the buttons of an unplugged pad are no longer in it.
    gamepads_.Queue(state, *input_);
}

void WebPage::AnimationFrame() {
    const double now = emscripten_get_now();
    // The first frame has no earlier one to measure from and counts 0 seconds; after that, frames
    // 16 ms apart give 0.016.
    const double seconds = lastFrameMs_ < 0 ? 0 : (now - lastFrameMs_) / 1000.0;
    lastFrameMs_ = now;
    PollGamepads();
    if (frame_) frame_(static_cast<float>(seconds));
    // Measures the polling and the frame's own work, not the wait for the next frame. The index
    // wraps, so the 121st time overwrites slot 0.
    frameMs_[timedFrames_++ % KTimedFrames] = emscripten_get_now() - now;
}

double WebPage::MedianFrameMs() const {
    const int count = std::min(timedFrames_, KTimedFrames);
    if (count == 0) return 0;
    // Sorts a copy, because sorting the ring itself would lose which time is the oldest. Until the
    // ring is full only its filled front part counts. An even count gives the upper of the two
    // middle values: 5, 6, 8 and 20 give 8.
    double sorted[KTimedFrames];
    std::copy(frameMs_, frameMs_ + count, sorted);
    std::sort(sorted, sorted + count);
    return sorted[count / 2];
}

void WebPage::FirstFrameDrawn() {
    if (!firstFrame_) return;
    firstFrame_ = false;
    duskcrow_browser_mark_first_frame();
}

void WebPage::FetchLaterPackages() { duskcrow_browser_fetch_later_files(); }

void WebPage::LaterFiles(bool ok, bool more, const std::string& why) {
    if (listener_) listener_->OnLaterFiles(ok, more, why);
}

}  // namespace Platform::Web
