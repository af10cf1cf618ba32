#pragma once
// Routes fingers to the UI of one scene. A press lands on the topmost raycast target under it
// (canvas order, then hierarchy order) that no group lets presses fall through; a group that is
// not interactable still catches it, and then nothing reacts. Releasing on the object that was
// pressed is a tap: its components get OnPointerClick, and a Button on it or its nearest parent
// clicks (releasing elsewhere on that same button also clicks it). A press on a slider drags
// its value; one inside a scroll view becomes a scroll once it has moved KDragThreshold pixels,
// and is then no tap. Screen points are pixels with the origin at the bottom-left and y up.
//
// The front end owns one per scene and feeds it every finger before giving a press that hit no
// UI to the joystick. Objects destroyed while pressed are let go safely.
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Handle.h"

namespace Platform {

class Button;
class Canvas;
class Component;
class Graphic;
class Scene;
class SceneObject;
class ScrollRect;
class Slider;

enum class TapResult {
    Reached,   // the press landed on the object or inside it
    Covered,   // another target on top of it took the press
    Missed,    // no target under its centre took the press (it let presses through)
    NotShown,  // not active, no rect, no canvas, or its centre is off the screen
};

const char* TapResultName(TapResult result);

class UIInput {
public:
    static constexpr float KDragThreshold = 10;  // screen pixels
    static constexpr int KMaxPointers = 10;
    static constexpr long KScriptPointer = -3;  // the pointer id of Tap and TapObject

    explicit UIInput(Scene& scene) : scene_(scene) {}
    UIInput(const UIInput&) = delete;
    UIInput& operator=(const UIInput&) = delete;

    // True when the press landed on UI; otherwise the front end may give it to the joystick.
    bool PointerDown(Vec2 screen, long pointerId = 0);
    void PointerMove(Vec2 screen, long pointerId = 0);
    void PointerUp(Vec2 screen, long pointerId = 0);
    // Lets the pointer go without a tap (the system took the finger away).
    void PointerCancel(long pointerId);
    // Lets every pointer go without a tap (the app lost focus).
    void CancelAll();

    // The object a press at `screen` would land on; nullptr when it would reach no UI.
    SceneObject* Raycast(Vec2 screen);
    bool IsPressed(long pointerId) const;

    // A press and release at one point; true when it landed on UI.
    bool Tap(Vec2 screen);
    // A press and release at the centre of the object's rect, routed like a finger.
    TapResult TapObject(SceneObject& object);
    // Where TapObject would press (`centre`, screen pixels) and what the press would meet, without pressing.
    TapResult Aim(SceneObject& object, Vec2& centre);

private:
    struct Press {
        bool active = false;
        long id = 0;
        Vec2 origin{}, last{};
        Handle<SceneObject> target;  // the object pressed
        Handle<Button> button;       // the button it would click
        Handle<Slider> slider;
        Handle<ScrollRect> scroll;
        bool dragging = false;  // a scroll that is no longer a tap
    };
    Press* Find(long pointerId);
    // Drops what `press` holds that is destroyed, or no longer active and enabled.
    void Revalidate(Press& press);
    void Release(Press& press, bool tap, Vec2 screen);

    Scene& scene_;
    Press presses_[KMaxPointers];
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
};

}  // namespace Platform
