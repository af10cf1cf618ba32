/*
 * Turns pointer events into presses kept in a fixed array of slots, and presses into clicks,
 * slider drags and scrolls. PointerDown finds the target with Raycast and records what the press
 * may drive; PointerMove feeds the slider or scroll view; PointerUp, PointerCancel and CancelAll
 * end in Release, the one place that sends clicks. Slots refer to objects through handles, and
 * Revalidate clears the dead or inactive ones before a press is moved or ended. Raycast refills
 * canvases_ and graphics_, so those lists must not be walked across a call to it.
 */
#include "platform/ui/UIInput.h"

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

namespace Platform {
namespace {

template <class T>
void DropUnlessActive(Handle<T>& handle) {
    const T* held = handle.get();
    if (!held || !held->isActiveAndEnabled()) handle = {};
}

// The nearest slider or scroll view on the object or above it.
void FindDragHandler(SceneObject* object, Slider*& slider, ScrollRect*& scroll) {
    // The walk ends at the first match, so a slider inside a scroll view takes the drag and the
    // view stays still. On an object that has both, the slider wins.
    for (SceneObject* o = object; o; o = o->parent()) {
        if ((slider = o->GetComponent<Slider>())) return;
        if ((scroll = o->GetComponent<ScrollRect>())) return;
    }
}

bool Inside(const SceneObject* object, const SceneObject& ancestor) {
    for (const SceneObject* o = object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

}  // namespace

const char* TapResultName(TapResult result) {
    switch (result) {
        case TapResult::Reached: return "reached";
        case TapResult::Covered: return "covered";
        case TapResult::Missed: return "missed";
        case TapResult::NotShown: return "not shown";
    }
    return "?";
}

SceneObject* UIInput::Raycast(Vec2 screen) {
    Canvas::CollectCanvases(scene_, canvases_);
    // Later entries are drawn on top, so both lists are walked from the end. The index is tested
    // before it is decremented: a size of 3 visits 2, 1, 0, and an empty list is skipped without
    // the unsigned index wrapping.
    for (std::size_t i = canvases_.size(); i-- > 0;) {
        canvases_[i]->CollectGraphics(graphics_);
        for (std::size_t j = graphics_.size(); j-- > 0;) {
            const Graphic& graphic = *graphics_[j];
            if (!graphic.IsHitBy(screen)) continue;
            // Passing over the graphic, rather than stopping, lets the press reach what lies
            // beneath. Whether the group is interactable is not asked here: PointerDown and
            // Release decide that.
            if (!CanvasGroup::StateOf(graphic.gameObject()).blocksRaycasts) continue;
            return &graphic.gameObject();
        }
    }
    return nullptr;
}

UIInput::Press* UIInput::Find(long pointerId) {
    for (Press& press : presses_)
        if (press.active && press.id == pointerId) return &press;
    return nullptr;
}

bool UIInput::IsPressed(long pointerId) const {
    for (const Press& press : presses_)
        if (press.active && press.id == pointerId) return true;
    return false;
}

bool UIInput::PointerDown(Vec2 screen, long pointerId) {
    if (Press* stale = Find(pointerId)) {  // its release never came
        Revalidate(*stale);
        Release(*stale, false, screen);
    }
    SceneObject* target = Raycast(screen);
    if (!target) return false;
    Press* press = nullptr;
    for (Press& slot : presses_)
        if (!slot.active) {
            press = &slot;
            break;
        }
    if (!press) return true;  // more fingers than we follow: this one only shields what is below

    *press = Press{};
    press->active = true;
    press->id = pointerId;
    press->origin = press->last = screen;
    press->target = Handle<SceneObject>(*target);
    // The slot is already active, so a press caught by a disabled group still counts in IsPressed,
    // and its later moves and release find a slot that drives nothing.
    if (!CanvasGroup::StateOf(*target).interactable) return true;
    if (Button* button = target->GetComponentInParent<Button>(); button && button->IsInteractable()) {
        press->button = Handle<Button>(*button);
        button->SetPressed(true);
    }
    // A button and a scroll view can be held together: the button stays pressed until the finger
    // has moved far enough to scroll.
    Slider* slider = nullptr;
    ScrollRect* scroll = nullptr;
    FindDragHandler(target, slider, scroll);
    if (slider && slider->IsInteractable()) {
        press->slider = Handle<Slider>(*slider);
        slider->DragTo(screen);  // a press on the track already moves the value there
    } else if (scroll && scroll->IsInteractable()) {
        press->scroll = Handle<ScrollRect>(*scroll);
    }
    return true;
}

void UIInput::PointerMove(Vec2 screen, long pointerId) {
    Press* press = Find(pointerId);
    if (!press) return;
    Revalidate(*press);
    if (Slider* slider = press->slider.get()) {
        slider->DragTo(screen);
    } else if (ScrollRect* scroll = press->scroll.get()) {
        // Measured from the landing point, so small moves add up: 6 pixels and then 5 more the
        // same way make 11, past the threshold of 10. Until then `last` stays at the origin, so
        // the first scroll covers all 11 pixels.
        if (!press->dragging && (screen - press->origin).Length() >= KDragThreshold) {
            press->dragging = true;
            if (Button* button = press->button.get()) button->SetPressed(false);
            press->button = {};
        }
        if (press->dragging) {
            scroll->ScrollBy(screen - press->last);
            press->last = screen;
        }
    }
}

void UIInput::PointerUp(Vec2 screen, long pointerId) {
    Press* press = Find(pointerId);
    if (!press) return;
    Revalidate(*press);
    Release(*press, !press->dragging, screen);
}

void UIInput::PointerCancel(long pointerId) {
    if (Press* press = Find(pointerId)) {
        Revalidate(*press);
        Release(*press, false, press->last);
    }
}

void UIInput::CancelAll() {
    for (Press& press : presses_)
        if (press.active) {
            Revalidate(press);
            Release(press, false, press.last);
        }
}

void UIInput::Revalidate(Press& press) {
    if (const SceneObject* target = press.target.get(); !target || !target->activeInHierarchy()) press.target = {};
    DropUnlessActive(press.button);
    DropUnlessActive(press.slider);
    DropUnlessActive(press.scroll);
}

// Handlers may hide, destroy or build objects: they stay allocated until the end of the frame,
// but the press is over before any of them runs.
void UIInput::Release(Press& press, bool tap, Vec2 screen) {
    const Press ended = press;
    press = Press{};
    Button* button = ended.button.get();
    if (button) button->SetPressed(false);
    if (!tap || !ended.target) return;
    // Asked again at the release, since the UI may have changed under the finger: whatever is on
    // top now decides whether this is still a tap.
    SceneObject* upon = Raycast(screen);
    if (!upon) return;
    if (upon == ended.target.get()) {
        if (!CanvasGroup::StateOf(*upon).interactable) return;
        // A button on the object itself is reached by the loop as one of its components; the
        // explicit Click further down is for a button on a parent. Read before the loop because
        // handlers may change the object.
        const bool ownButton = upon->GetComponent<Button>() != nullptr;
        const auto& components = upon->components();
        const std::size_t count = components.size();
        // Components that a handler adds get no part of this tap, as the count is fixed
        // beforehand; the current size is tested too in case a handler removes some.
        for (std::size_t i = 0; i < count && i < components.size(); ++i) {
            Component* component = components[i].get();
            if (component->isActiveAndEnabled() && !component->IsDestroyed()) component->OnPointerClick();
        }
        if (!ownButton && button) button->Click();
    } else if (button && upon->GetComponentInParent<Button>() == button) {
        button->Click();
    }
}

bool UIInput::Tap(Vec2 screen) {
    const bool hit = PointerDown(screen, KScriptPointer);
    PointerUp(screen, KScriptPointer);
    return hit;
}

TapResult UIInput::Aim(SceneObject& object, Vec2& centre) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) return TapResult::NotShown;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return TapResult::NotShown;
    Canvas::CollectCanvases(scene_, canvases_);  // brings the screen size up to date
    centre = rect->ScreenCenter();
    const Rect screen{{0, 0}, canvas->ScreenSize()};
    if (!screen.Contains(centre)) return TapResult::NotShown;
    const SceneObject* hit = Raycast(centre);
    if (!hit) return TapResult::Missed;
    return Inside(hit, object) ? TapResult::Reached : TapResult::Covered;
}

TapResult UIInput::TapObject(SceneObject& object) {
    Vec2 centre;
    const TapResult result = Aim(object, centre);
    // Covered and Missed are pressed all the same, as a finger would, so a covering target takes
    // the tap. After NotShown `centre` may not have been set.
    if (result != TapResult::NotShown) Tap(centre);
    return result;
}

}  // namespace Platform
