#pragma once
// The root of a UI tree: maps canvas units to screen pixels and decides what is drawn over what.
//
// With ScaleWithScreenSize a canvas unit is referenceResolution-relative: the scale factor blends
// the width ratio (match 0) and the height ratio (match 1) logarithmically, so a match of 0.5 on
// a screen twice as wide and equally high scales by sqrt(2). The canvas rect is the screen size
// over the scale factor, origin at the bottom-left.
//
// Overlay canvases draw over everything, camera canvases over the world; within each kind lower
// sorting orders first, then scene order. Inside a canvas, hierarchy order decides: a parent
// before its children, later siblings on top. A canvas below another canvas is an ordinary
// element of the outer one (laid out, drawn and sorted with it).
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace Platform {

class Camera;
class Graphic;
class Scene;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void Update() override;

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Camera* worldCamera = nullptr;  // camera mode: the camera it faces; without one it acts as overlay
    float planeDistance = 100;      // camera mode: world units in front of the camera
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;                   // ConstantPixelSize: screen pixels per canvas unit
    Vec2 referenceResolution{1280, 720};     // ScaleWithScreenSize: the screen the layout is made for
    float matchWidthOrHeight = 0;            // 0 follows the width, 1 the height
    float referencePixelsPerUnit = 100;      // sprite pixels per canvas unit at native size

    // The camera the canvas is seen through: worldCamera in camera mode, else none.
    Camera* RenderCamera() const;
    bool IsCameraMode() const { return RenderCamera() != nullptr; }

    // Pixels: the render camera's, else the main camera's (looked up on enable, every frame and by
    // CollectCanvases), else the default screen.
    Vec2 ScreenSize() const;
    void RefreshScreenSize();
    float ScaleFactor() const;  // screen pixels per canvas unit
    Vec2 Size() const;          // canvas units
    // The part of the canvas rect clear of the screen's safe-area insets, canvas units; the whole
    // rect when the screen has none.
    Rect SafeRect() const;
    bool HasSafeInsets() const { return ScreenSafeInsets() != EdgeInsets{}; }

    Vec2 ScreenToCanvasPoint(Vec2 screen) const;
    Vec2 CanvasToScreenPoint(Vec2 canvasPoint) const;
    // Screen pixels with z 0 on an overlay canvas; the point on the canvas plane in camera mode.
    Vec3 CanvasToWorldPoint(Vec2 canvasPoint) const;
    // Where a world point seen through `camera` lies on this canvas.
    Vec2 WorldToCanvasPoint(Vec3 world, const Camera& camera) const;

    // The outermost enabled canvas on the object or above it (hidden or not); nullptr when none.
    static Canvas* RootCanvasOf(const SceneObject& object);
    // The root canvases that are active and enabled, in draw order (drawn first first). Refreshes
    // their screen sizes. Appends to `out` after clearing it; keep the vector to avoid allocating.
    static void CollectCanvases(const Scene& scene, std::vector<Canvas*>& out);
    // The active, enabled graphics of this canvas's tree in draw order; clears `out` first.
    void CollectGraphics(std::vector<Graphic*>& out) const;

private:
    void SetMainScreen(const Camera* mainCamera);
    const EdgeInsets& ScreenSafeInsets() const;

    Vec2 mainScreenSize_{1280, 720};
    EdgeInsets mainSafeInsets_;  // screen pixels
    struct ScaleCache {
        Vec2 screen{-1, -1};  // never a real screen: the first ask computes
        Vec2 reference{};
        float match = 0;
        float factor = 1;
    };
    mutable ScaleCache scaleCache_;
};

}  // namespace Platform
