#include "platform/ui/UIFocus.h"

#include <cmath>
#include <optional>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIInput.h"

namespace Platform {
namespace {

constexpr float KFadedOut = 0.05f;          // group alpha under which a control is not seen
constexpr float KBackdropCover = 0.75f;     // of the screen's width and height a backdrop spans
constexpr float KSideways = 2.0f;           // how much an offset across the d-pad's direction weighs
constexpr float KBackdropInset = 0.03f;     // of the backdrop's size, for the corners tried

bool Contains(const SceneObject& ancestor, const SceneObject* object) {
    for (const SceneObject* o = object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

bool IsHorizontal(const Slider& slider) {
    return slider.direction == SliderDirection::LeftToRight || slider.direction == SliderDirection::RightToLeft;
}

Vec2 DirectionOf(PadButton button) {
    switch (button) {
        case PadButton::Up: return {0, 1};
        case PadButton::Down: return {0, -1};
        case PadButton::Left: return {-1, 0};
        case PadButton::Right: return {1, 0};
        default: return {};
    }
}

}  // namespace

bool UIFocus::IsReachable(SceneObject& object, Vec2 center) { return Contains(object, ui_.Raycast(center)); }

std::optional<UIFocus::Control> UIFocus::ControlOn(Graphic& graphic, const Rect& screen) const {
    SceneObject& object = graphic.gameObject();
    const RectTransform* rect = graphic.rectTransform();
    const GroupState group = CanvasGroup::StateOf(object);
    if (!graphic.raycastTarget || !rect || !group.blocksRaycasts || group.alpha < KFadedOut) return std::nullopt;
    Button* button = object.GetComponent<Button>();
    Slider* slider = object.GetComponent<Slider>();
    if (button && !button->IsInteractable()) button = nullptr;
    if (slider && !slider->IsInteractable()) slider = nullptr;
    const Vec2 center = rect->ScreenCenter();
    if ((!button && !slider) || !screen.Contains(center)) return std::nullopt;
    return Control{&object, button, slider, center};
}

bool UIFocus::IsBackdrop(const Graphic& graphic, const Rect& screen) {
    const RectTransform* rect = graphic.rectTransform();
    if (!graphic.raycastTarget || !rect || !CanvasGroup::StateOf(graphic.gameObject()).blocksRaycasts) return false;
    const Rect bounds = rect->ScreenBounds();
    const Vec2 size = bounds.Size(), screenSize = screen.Size();
    return bounds.Contains(screen.Center()) && size.x >= screenSize.x * KBackdropCover &&
           size.y >= screenSize.y * KBackdropCover;
}

void UIFocus::Gather() {
    controls_.clear();
    backdrop_ = nullptr;
    Canvas::CollectCanvases(scene_, canvases_);
    // Raycast below reuses the UI's own lists, so the canvases are walked from ours.
    for (Canvas* canvas : canvases_) {
        canvas->CollectGraphics(graphics_);
        const Rect screen{{0, 0}, canvas->ScreenSize()};
        for (Graphic* graphic : graphics_) {
            if (IsBackdrop(*graphic, screen)) backdrop_ = &graphic->gameObject();  // the last one drawn is on top
            if (const std::optional<Control> control = ControlOn(*graphic, screen)) controls_.push_back(*control);
        }
    }
    // Covered controls go now that every graphic is known; Raycast walks the lists again.
    std::size_t kept = 0;
    for (const Control& control : controls_)
        if (IsReachable(*control.object, control.center)) controls_[kept++] = control;
    controls_.resize(kept);
    if (!Find(focused_.get())) focused_ = Handle<SceneObject>::Of(controls_.empty() ? nullptr : controls_.front().object);
}

const UIFocus::Control* UIFocus::Find(const SceneObject* object) const {
    for (const Control& control : controls_)
        if (control.object == object) return &control;
    return nullptr;
}

// Each frame only the focused control is looked at again: one raycast while it stays.
bool UIFocus::IsStillFocusable() {
    SceneObject* object = focused_.get();
    if (!object || !object->activeInHierarchy()) return false;
    Graphic* graphic = object->GetComponent<Graphic>();
    const Canvas* canvas = graphic && graphic->isActiveAndEnabled() ? graphic->canvas() : nullptr;
    if (!canvas) return false;
    const std::optional<Control> control = ControlOn(*graphic, {{0, 0}, canvas->ScreenSize()});
    return control && IsReachable(*object, control->center);
}

void UIFocus::Refresh() {
    if (shown_ && !IsStillFocusable()) Gather();
}

void UIFocus::Press(PadButton button) {
    const bool wasShown = shown_;
    shown_ = true;
    Gather();
    switch (button) {
        // The first press of a pad only shows where the focus is.
        case PadButton::South:
            if (!focused_) TapBackdrop();
            else if (wasShown) TapFocused();
            break;
        case PadButton::East: TapBackdrop(); break;
        case PadButton::Menu: ClickMenu(); break;
        default:
            if (wasShown) Walk(DirectionOf(button));
            break;
    }
}

void UIFocus::Walk(Vec2 direction) {
    const Control* from = Find(focused_.get());
    if (!from) return;
    if (from->slider && !from->button && IsHorizontal(*from->slider) && direction.y == 0) {
        const float sign = from->slider->direction == SliderDirection::RightToLeft ? -1.0f : 1.0f;
        from->slider->SetNormalizedValue(from->slider->normalizedValue() + sign * direction.x * KSliderStep);
        return;
    }
    const Control* best = nullptr;
    float bestScore = 0;
    for (const Control& control : controls_) {
        const Vec2 offset = control.center - from->center;
        const float along = Dot(offset, direction);
        if (along < 1) continue;  // pixels: not in that direction
        const float across = std::fabs(offset.x * direction.y - offset.y * direction.x);
        const float score = along + KSideways * across;
        if (!best || score < bestScore) {
            best = &control;
            bestScore = score;
        }
    }
    if (best) focused_ = Handle<SceneObject>(*best->object);
}

// A slider is worked from the side: a tap in its middle would only drop it to half way.
void UIFocus::TapFocused() {
    const Control* control = Find(focused_.get());
    if (control && control->button) ui_.TapObject(*control->object);
}

// A point of the backdrop that no control covers: its centre, else a corner.
void UIFocus::TapBackdrop() {
    if (!backdrop_) return;
    const RectTransform* rect = backdrop_->GetComponent<RectTransform>();
    if (!rect) return;
    const Rect bounds = rect->ScreenBounds();
    const Vec2 inset = bounds.Size() * KBackdropInset;
    const Vec2 points[] = {bounds.Center(), bounds.min + inset, Vec2{bounds.max.x - inset.x, bounds.min.y + inset.y},
                           bounds.max - inset, Vec2{bounds.min.x + inset.x, bounds.max.y - inset.y}};
    for (const Vec2 point : points)
        if (ui_.Raycast(point) == backdrop_) {
            ui_.Tap(point);
            return;
        }
}

void UIFocus::ClickMenu() {
    for (const Control& control : controls_)
        if (control.button && control.button->gamepadMenu) {
            ui_.TapObject(*control.object);
            return;
        }
}

}  // namespace Platform
