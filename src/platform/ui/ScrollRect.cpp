/*
 * Measures content against its viewport and moves it, either to a 0..1 position or by a drag in
 * screen pixels. No scroll position is stored: Bounds works out both boxes afresh from the current
 * transforms for each read and each move. SetAxis and ScrollBy turn their goal into a delta in
 * viewport units, which MoveContent carries over to canvas space. Only ScrollBy obeys the axis
 * flags and interactability.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/Fields.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Platform {
namespace {

float& Along(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

constexpr float KNothingHidden = 1e-3f;  // canvas units: content no larger than the view

// A zero determinant, as from a scale of 0 on one axis, means there is no inverse; callers give up
// before dividing by it.
bool Invertible(const Affine2& m) { return m.a * m.d - m.b * m.c != 0; }

}  // namespace

void ScrollRect::Describe(Fields& fields) {
    fields.Reference("content", content);
    fields.Reference("viewport", viewport);
    fields.Field("horizontal", horizontal);
    fields.Field("vertical", vertical);
}

RectTransform* ScrollRect::ViewportRect() const { return viewport ? viewport : GetComponent<RectTransform>(); }

bool ScrollRect::IsInteractable() const {
    return isActiveAndEnabled() && CanvasGroup::StateOf(gameObject()).interactable;
}

// On false neither output has been written, so callers must return without reading them.
bool ScrollRect::Bounds(Rect& contentBox, Rect& view) const {
    const RectTransform* port = ViewportRect();
    if (!content || !port) return false;
    const Affine2 portToCanvas = port->CanvasMatrix();
    if (!Invertible(portToCanvas)) return false;
    const Affine2 contentToPort = portToCanvas.Inverse() * content->CanvasMatrix();
    const Rect r = content->rect();
    // With rotation any corner can be the outermost one, so all four are mapped.
    const Vec2 corners[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
    contentBox = {contentToPort.Apply(corners[0]), contentToPort.Apply(corners[0])};
    for (const Vec2& corner : corners) {
        const Vec2 p = contentToPort.Apply(corner);
        contentBox.min = {std::min(contentBox.min.x, p.x), std::min(contentBox.min.y, p.y)};
        contentBox.max = {std::max(contentBox.max.x, p.x), std::max(contentBox.max.y, p.y)};
    }
    view = port->rect();
    return true;
}

Vec2 ScrollRect::normalizedPosition() const {
    Rect box, view;
    if (!Bounds(box, view)) return {};
    Vec2 result;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = At(box.Size(), axis) - At(view.Size(), axis);
        const float offset = At(view.min, axis) - At(box.min, axis);
        // Content -50..250 in a view 0..100 hides 200 and is offset by 50, giving 0.25. Content
        // that code moved outside gives values beyond 0..1.
        Along(result, axis) = hidden > KNothingHidden ? offset / hidden : (offset > 0 ? 1.0f : 0.0f);
    }
    return result;
}

void ScrollRect::SetAxis(int axis, float value) {
    Rect box, view;
    if (!Bounds(box, view)) return;
    const float hidden = At(box.Size(), axis) - At(view.Size(), axis);
    if (hidden <= KNothingHidden) return;
    Vec2 delta;
    // Value 0.75 with that content wants its low edge at 0 - 150, so the delta is -150 + 50 =
    // -100.
    Along(delta, axis) = At(view.min, axis) - Clamp01(value) * hidden - At(box.min, axis);
    MoveContent(delta);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetAxis(0, value); }

void ScrollRect::SetVerticalNormalizedPosition(float value) { SetAxis(1, value); }

void ScrollRect::SetNormalizedPosition(Vec2 value) {
    SetAxis(0, value.x);
    SetAxis(1, value.y);
}

void ScrollRect::MoveContent(Vec2 viewportDelta) {
    const RectTransform* port = ViewportRect();
    if (!content || !port || viewportDelta == Vec2{}) return;
    // The delta is a difference, not a point, hence ApplyVector.
    content->SetCanvasPosition(content->CanvasPosition() + port->CanvasMatrix().ApplyVector(viewportDelta));
}

void ScrollRect::ScrollBy(Vec2 screenDelta) {
    const RectTransform* port = ViewportRect();
    if (!IsInteractable() || !port) return;
    const Affine2 portToScreen = port->ScreenMatrix();
    if (!Invertible(portToScreen)) return;
    Vec2 delta = portToScreen.Inverse().ApplyVector(screenDelta);
    Rect box, view;
    if (!Bounds(box, view)) return;
    const bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = At(box.Size(), axis) - At(view.Size(), axis);
        float& d = Along(delta, axis);
        if (!enabled[axis] || hidden <= KNothingHidden) {
            d = 0;
            continue;
        }
        // The content's low edge stays between the view's low edge and `hidden` below it.
        const float low = At(box.min, axis), viewLow = At(view.min, axis);
        // With low -50, hidden 200 and viewLow 0, a drag of 80 is cut to 50. Content left outside
        // is pulled back even when d is 0.
        d = Clamp(low + d, viewLow - hidden, viewLow) - low;
    }
    MoveContent(delta);
}

}  // namespace Platform
