/*
 * Computes where a UI element lies by recursing up to its canvas and then laying out each rect
 * inside the one above it. A Frame holds what stays the same for the whole walk, and a Layout is
 * what each level hands to the next: a matrix to canvas units, a local rect and whether it covers
 * the canvas. The screen getters multiply the canvas's scale factor in at the end. No layout is
 * stored, so each getter call repeats the walk; code that needs several values should take them
 * from one Layout.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace Platform {
namespace {

// The rect this element is laid out in: the nearest RectTransform above it, but never above the
// canvas's own object; nullptr means the whole canvas.
const RectTransform* ParentRectOf(const SceneObject& object, const SceneObject* canvasObject) {
    if (&object == canvasObject) return nullptr;
    for (const SceneObject* o = object.parent(); o; o = o->parent()) {
        // Tested before the canvas check, so a RectTransform on the canvas's own object still
        // serves as the parent.
        if (const auto* rect = o->GetComponent<RectTransform>()) return rect;
        if (o == canvasObject) return nullptr;
    }
    return nullptr;
}

Affine2 ScaleMatrix(float s) { return {s, 0, 0, s, 0, 0}; }

// Local coordinates have the pivot at (0, 0): pivot (0.5, 0) and size 100 by 40 give a rect from
// (-50, 0) to (50, 40).
Rect AroundPivot(Vec2 pivot, Vec2 size) { return {-Scale(pivot, size), Scale(Vec2{1, 1} - pivot, size)}; }

Vec2 CanvasSizeOf(const Canvas* canvas) {
    if (canvas) return canvas->Size();
    return {static_cast<float>(Camera::KDefaultScreenWidth), static_cast<float>(Camera::KDefaultScreenHeight)};
}

}  // namespace

void RectTransform::Describe(Fields& fields) {
    fields.Field("anchorMin", anchorMin);
    fields.Field("anchorMax", anchorMax);
    fields.Field("anchoredPosition", anchoredPosition);
    fields.Field("sizeDelta", sizeDelta);
    fields.Field("pivot", pivot);
}

RectTransform::Frame RectTransform::FrameOf(const Canvas* canvas) {
    Frame frame{canvas ? &canvas->gameObject() : nullptr, CanvasSizeOf(canvas), std::nullopt};
    // Left empty without insets, which makes LayoutWithin anchor everything in the plain parent
    // rect.
    if (canvas && canvas->HasSafeInsets()) frame.safe = canvas->SafeRect();
    return frame;
}

RectTransform::Layout RectTransform::ComputeLayout() const { return ComputeLayoutIn(FrameOf(canvas())); }

RectTransform::Layout RectTransform::ComputeLayoutIn(const Frame& frame) const {
    return LayoutWithin(frame, OuterLayout(frame));
}

RectTransform::Layout RectTransform::OuterLayout(const Frame& frame) const {
    // This and ComputeLayoutIn call each other up the tree until ParentRectOf finds no rect; the
    // canvas rect, with its origin at (0, 0), ends the recursion.
    if (const RectTransform* parent = ParentRectOf(gameObject(), frame.canvasObject)) return parent->ComputeLayoutIn(frame);
    return {Affine2{}, Rect{{0, 0}, frame.size}, true};
}

RectTransform::Layout RectTransform::LayoutWithin(const Frame& frame, const Layout& outer) const {
    const SceneObject& self = gameObject();
    // The two uses of the pivot cancel out: at 1280 by 720 with pivot 0.5 the matrix moves by
    // (640, 360) and the local rect starts at (-640, -360), so on the canvas it starts at (0, 0).
    if (&self == frame.canvasObject) {
        // The canvas's own rect is the canvas: its fields and its transform do not move it.
        return {Affine2::FromPlacement(Scale(pivot, frame.size), 0, {1, 1}), AroundPivot(pivot, frame.size), true};
    }
    const Rect& parentRect = outer.local;
    const Affine2& parentToCanvas = outer.toCanvas;
    const bool parentCovers = outer.coversCanvas;
    Rect anchorRect = parentRect;
    if (frame.safe && parentCovers) {
        // parentRect is the canvas rect moved to the parent's pivot.
        const Vec2 origin = parentRect.min;
        // Each axis is decided alone, so a bar stretched in x and pinned in y keeps the full width
        // but stays inside the safe height. The safe rect counts from the canvas's corner, hence
        // the added origin.
        if (anchorMin.x == anchorMax.x) {
            anchorRect.min.x = origin.x + frame.safe->min.x;
            anchorRect.max.x = origin.x + frame.safe->max.x;
        }
        if (anchorMin.y == anchorMax.y) {
            anchorRect.min.y = origin.y + frame.safe->min.y;
            anchorRect.max.y = origin.y + frame.safe->max.y;
        }
    }
    const Vec2 anchorSize = anchorRect.Size();
    // With a parent from 0 to 1000, anchors 0.2 and 0.6 and pivot 0.5, anchorLow is 200 and span
    // 400, so the pivot lies at 400 plus anchoredPosition. A sizeDelta of -20 then makes the rect
    // 380 wide.
    const Vec2 anchorLow = anchorRect.min + Scale(anchorMin, anchorSize);
    const Vec2 span = Scale(anchorMax - anchorMin, anchorSize);
    const Vec2 pivotInParent = anchorLow + Scale(span, pivot) + anchoredPosition;
    const Transform& placement = self.transform();
    const Affine2 local =
        Affine2::FromPlacement(pivotInParent, placement.localRotation(), placement.localScale().xy());
    // One element in the chain that is inset, moved, turned or scaled ends the coverage for
    // everything below it, and with it the use of the safe rect. The pivot is not tested because
    // it does not shift a rect that fills its parent exactly.
    const bool covers = parentCovers && anchorMin == Vec2{0, 0} && anchorMax == Vec2{1, 1} && sizeDelta == Vec2{} &&
                        anchoredPosition == Vec2{} && placement.localRotation() == 0 &&
                        placement.localScale().xy() == Vec2{1, 1};
    // The element's own placement applies first, then the parent's matrix; swapping the factors
    // would turn and scale about the wrong point.
    return {parentToCanvas * local, AroundPivot(pivot, span + sizeDelta), covers};
}

Rect RectTransform::rect() const { return ComputeLayout().local; }

Canvas* RectTransform::canvas() const { return Canvas::RootCanvasOf(gameObject()); }

Affine2 RectTransform::CanvasMatrix() const { return ComputeLayout().toCanvas; }

RectTransform::Layout RectTransform::ScreenLayout() const {
    const Canvas* root = canvas();
    Layout layout = ComputeLayoutIn(FrameOf(root));
    // The scale goes on the left so that it acts on finished canvas units. Without a canvas the
    // units pass through unscaled.
    if (root) layout.toCanvas = ScaleMatrix(root->ScaleFactor()) * layout.toCanvas;
    return layout;
}

Affine2 RectTransform::ScreenMatrix() const { return ScreenLayout().toCanvas; }

// The pivot is the local origin, so mapping (0, 0) gives its place.
Vec2 RectTransform::CanvasPosition() const { return CanvasMatrix().Apply({0, 0}); }

RectTransform::CanvasPlacement RectTransform::CanvasPlacementOf() const {
    const Layout layout = ComputeLayout();
    return {layout.toCanvas.Apply({0, 0}), layout.local};
}

Vec2 RectTransform::ScreenPosition() const { return ScreenMatrix().Apply({0, 0}); }

Vec3 RectTransform::WorldPosition() const {
    const Canvas* root = canvas();
    return root ? root->CanvasToWorldPoint(CanvasPosition()) : Vec3{CanvasPosition(), 0};
}

void RectTransform::SetCanvasPosition(Vec2 canvasPoint) {
    const Frame frame = FrameOf(canvas());
    MoveOnCanvas(frame, OuterLayout(frame), canvasPoint);
}

// The parents' layout does not depend on this element, so one walk up serves before and after.
RectTransform::CanvasPlacement RectTransform::PlaceOnCanvas(Vec2 canvasPoint) {
    const Frame frame = FrameOf(canvas());
    const Layout outer = OuterLayout(frame);
    MoveOnCanvas(frame, outer, canvasPoint);
    const Layout placed = LayoutWithin(frame, outer);
    return {placed.toCanvas.Apply({0, 0}), placed.local};
}

void RectTransform::MoveOnCanvas(const Frame& frame, const Layout& outer, Vec2 canvasPoint) {
    const Vec2 pivotOnCanvas = LayoutWithin(frame, outer).toCanvas.Apply({0, 0});
    // The gap is an offset and not a point, so the parent's turn and scale are undone but not its
    // position: under a parent scaled by 2, a move of 10 canvas units adds 5.
    anchoredPosition += outer.toCanvas.Inverse().ApplyVector(canvasPoint - pivotOnCanvas);
}

void RectTransform::GetScreenCorners(Vec2 (&corners)[4]) const {
    const Layout layout = ScreenLayout();
    const Rect& r = layout.local;
    corners[0] = layout.toCanvas.Apply(r.min);
    corners[1] = layout.toCanvas.Apply({r.min.x, r.max.y});
    corners[2] = layout.toCanvas.Apply(r.max);
    corners[3] = layout.toCanvas.Apply({r.max.x, r.min.y});
}

Rect RectTransform::ScreenBounds() const {
    Vec2 corners[4];
    GetScreenCorners(corners);
    // Starts from a real corner; starting from zero would stretch the box to the screen's origin.
    Rect bounds{corners[0], corners[0]};
    for (const Vec2& c : corners) {
        bounds.min = {std::min(bounds.min.x, c.x), std::min(bounds.min.y, c.y)};
        bounds.max = {std::max(bounds.max.x, c.x), std::max(bounds.max.y, c.y)};
    }
    return bounds;
}

Vec2 RectTransform::ScreenCenter() const {
    const Layout layout = ScreenLayout();
    return layout.toCanvas.Apply(layout.local.Center());
}

std::optional<Vec2> RectTransform::ScreenToLocalPoint(Vec2 screen) const {
    const Affine2 toScreen = ScreenMatrix();
    // A scale of 0 on either axis, here or in a parent, makes the determinant 0, and such a matrix
    // has no inverse.
    if (toScreen.a * toScreen.d - toScreen.b * toScreen.c == 0) return std::nullopt;
    return toScreen.Inverse().Apply(screen);
}

// Tests in local units, so a turned element is hit by its real shape and not by the larger box of
// ScreenBounds. One flattened to no area is not hit.
bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    const Layout layout = ScreenLayout();
    const Affine2& m = layout.toCanvas;
    if (m.a * m.d - m.b * m.c == 0) return false;
    return layout.local.Contains(m.Inverse().Apply(screen));
}

}  // namespace Platform
