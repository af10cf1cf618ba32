#pragma once
// The rectangle of a UI element, laid out in its parent's rectangle: anchors (fractions of the
// parent rect), the pivot's offset from the anchors, the size beyond the anchors' span, and the
// pivot (0..1 across the rect). The object's Transform keeps only its rotation and scale for UI:
// both turn and scale the rect about its pivot; its position is not used.
//
// Canvas units: the canvas's own space, origin at the bottom-left of the screen, y up; the
// canvas scales them to screen pixels. An element whose parent has no RectTransform is laid out
// in the whole canvas rect. In a rect that covers the whole canvas, an element takes its anchors
// in the canvas's safe rect along each axis it is not stretched along (anchorMin == anchorMax
// there), so buttons, the HUD and bars pinned to an edge stay clear of notches and home bars while
// stretched backgrounds still fill the screen. Everything here is computed on demand from the current fields, so a
// value read after a change is already up to date.
#include <optional>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace Platform {

class Canvas;

class RectTransform : public Component {
public:
    void Describe(Fields& fields) override;

    Vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent rect, from its bottom-left
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{};     // the pivot relative to the anchors' reference point, canvas units
    Vec2 sizeDelta{100, 100};    // the size minus the anchors' span
    Vec2 pivot{0.5f, 0.5f};      // 0..1 across the rect; rotation and scale turn about it

    // The rect around the pivot, in the element's own units (before its rotation and scale).
    Rect rect() const;
    Vec2 size() const { return rect().Size(); }

    // The root canvas this element is drawn on; nullptr outside any enabled canvas.
    Canvas* canvas() const;

    // Maps the element's own units (as rect() gives them) to canvas units / screen pixels.
    Affine2 CanvasMatrix() const;
    Affine2 ScreenMatrix() const;

    // The pivot in canvas units, in screen pixels (y up), and as a world point: screen pixels with
    // z 0 on an overlay canvas, the point on the canvas plane on a camera canvas.
    Vec2 CanvasPosition() const;
    Vec2 ScreenPosition() const;
    Vec3 WorldPosition() const;
    // The pivot in canvas units and the rect in the element's own units, from one layout.
    struct CanvasPlacement {
        Vec2 pivot;
        Rect local;
    };
    CanvasPlacement CanvasPlacementOf() const;
    // Moves the element (through anchoredPosition) so that its pivot lands on `canvasPoint`.
    void SetCanvasPosition(Vec2 canvasPoint);
    // The same, giving what CanvasPlacementOf() then gives, from one walk up the parents.
    CanvasPlacement PlaceOnCanvas(Vec2 canvasPoint);

    // Bottom-left, top-left, top-right, bottom-right, turned and scaled with the element.
    void GetScreenCorners(Vec2 (&corners)[4]) const;
    Rect ScreenBounds() const;  // the axis-aligned box around those corners
    Vec2 ScreenCenter() const;  // the rect's centre (not the pivot)
    bool ContainsScreenPoint(Vec2 screen) const;
    // The point in the element's own units; nothing when the element is scaled to nothing.
    std::optional<Vec2> ScreenToLocalPoint(Vec2 screen) const;

private:
    struct Layout {
        Affine2 toCanvas;
        Rect local;
        bool coversCanvas = false;  // the rect is the whole canvas rect, unturned and unscaled
    };
    // Where the canvas lays its elements out: its size, and its safe rect when the screen has
    // insets.
    struct Frame {
        const SceneObject* canvasObject = nullptr;
        Vec2 size;
        std::optional<Rect> safe;
    };
    static Frame FrameOf(const Canvas* canvas);
    Layout ComputeLayout() const;
    Layout ComputeLayoutIn(const Frame& frame) const;
    // The layout of the rect this element is laid out in (its parent's, or the whole canvas).
    Layout OuterLayout(const Frame& frame) const;
    Layout LayoutWithin(const Frame& frame, const Layout& outer) const;
    void MoveOnCanvas(const Frame& frame, const Layout& outer, Vec2 canvasPoint);
    Layout ScreenLayout() const;  // toCanvas scaled on to screen pixels
};

}  // namespace Platform
