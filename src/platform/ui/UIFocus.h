#pragma once
// The UI as a gamepad walks it: one control (a button or a slider) has the focus, and the d-pad
// moves it to the nearest control shown in that direction. Only controls a finger could reach
// count: shown, interactable, not faded out and not covered at their centre, so an open popup
// keeps the focus inside it. South taps the focused button as a finger would; where nothing can
// be focused (a page that goes on with a tap anywhere) it taps the backdrop, which east always
// does (a popup that closes on a tap outside it). Menu clicks the shown button marked as the
// pad's menu button. Left and right move a focused horizontal slider by a tenth.
//
// The focus shows from the first pad button until a finger lands or the stick moves. A focused control that goes
// away hands the focus to the first control shown, in draw order.
#include <optional>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Handle.h"
#include "platform/input/InputQueue.h"

namespace Platform {

class Button;
class Canvas;
class Graphic;
class Scene;
class SceneObject;
class Slider;
class UIInput;

class UIFocus {
public:
    static constexpr float KSliderStep = 0.1f;  // of a slider's range per press

    UIFocus(Scene& scene, UIInput& ui) : scene_(scene), ui_(ui) {}
    UIFocus(const UIFocus&) = delete;
    UIFocus& operator=(const UIFocus&) = delete;

    void Press(PadButton button);
    // A finger or the stick came: the focus hides until a pad button is pressed again.
    void Hide() { shown_ = false; }
    // Once a frame: moves a focus that went away.
    void Refresh();

    // The focused control's object while the focus shows; nullptr otherwise.
    SceneObject* focused() const { return shown_ ? focused_.get() : nullptr; }

private:
    struct Control {
        SceneObject* object;
        Button* button;
        Slider* slider;
        Vec2 center;  // screen pixels
    };
    // The controls a finger could reach now, in draw order, and the topmost backdrop; a focus
    // that went away moves to the first control.
    void Gather();
    // The control on the graphic's object, cover aside.
    std::optional<Control> ControlOn(Graphic& graphic, const Rect& screen) const;
    static bool IsBackdrop(const Graphic& graphic, const Rect& screen);
    bool IsReachable(SceneObject& object, Vec2 center);
    bool IsStillFocusable();
    const Control* Find(const SceneObject* object) const;
    void Walk(Vec2 direction);
    void TapFocused();
    void TapBackdrop();
    void ClickMenu();

    Scene& scene_;
    UIInput& ui_;
    bool shown_ = false;
    Handle<SceneObject> focused_;
    SceneObject* backdrop_ = nullptr;  // as last gathered
    std::vector<Control> controls_;
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
};

}  // namespace Platform
