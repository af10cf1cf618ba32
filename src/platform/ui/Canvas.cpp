/*
 * Finds a scene's root canvases in draw order and the graphics below each, and converts points
 * between screen pixels, canvas units and world space. The screen size comes from the canvas's own
 * camera if it renders through one, otherwise from the main camera's size, stored by SetMainScreen
 * on enable, on each Update and in CollectCanvases. ScaleFactor derives pixels per canvas unit
 * from that size, and Size, SafeRect and the point conversions all rest on it.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Fields.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"

namespace Platform {
namespace {

// A disabled canvas counts as absent, so an enabled one further down can become a root.
Canvas* EnabledCanvasOn(const SceneObject& object) {
    return object.GetComponentWhere<Canvas>([](const Canvas& canvas) { return canvas.enabled(); });
}

// Root canvases stop the walk: what lies below them is theirs.
void FindRootCanvases(const SceneObject& object, std::vector<Canvas*>& out) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) return;
    if (Canvas* canvas = EnabledCanvasOn(object)) {
        out.push_back(canvas);
        return;
    }
    for (const SceneObject* child : object.children()) FindRootCanvases(*child, out);
}

// Lists an object's graphics before its children's, so parents precede what lies on them. The walk
// passes through nested canvases: their graphics belong to the root canvas's list.
void FindGraphics(const SceneObject& object, std::vector<Graphic*>& out) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) return;
    for (const auto& component : object.components())
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->enabled())
            out.push_back(graphic);
    for (const SceneObject* child : object.children()) FindGraphics(*child, out);
}

// Camera canvases go under overlay ones; then the sorting order.
bool DrawsBefore(const Canvas& a, const Canvas& b) {
    const bool aOverlay = !a.IsCameraMode(), bOverlay = !b.IsCameraMode();
    if (aOverlay != bOverlay) return bOverlay;
    // Equal orders give false both ways, which leaves such canvases in hierarchy order.
    return a.sortingOrder < b.sortingOrder;
}

}  // namespace

void Canvas::Describe(Fields& fields) {
    fields.Enum("renderMode", renderMode,
                {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
                 {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera}});
    fields.Reference("worldCamera", worldCamera);
    fields.Field("planeDistance", planeDistance, FieldRule::Positive);
    fields.Field("sortingOrder", sortingOrder);
    fields.Enum("scaleMode", scaleMode,
                {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                 {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    fields.Field("scaleFactor", scaleFactor, FieldRule::Positive);
    fields.Field("referenceResolution", referenceResolution);
    fields.Field("matchWidthOrHeight", matchWidthOrHeight, FieldRule::Unit);
    fields.Field("referencePixelsPerUnit", referencePixelsPerUnit, FieldRule::Positive);
}

void Canvas::OnEnable() { RefreshScreenSize(); }

void Canvas::Update() { RefreshScreenSize(); }

Camera* Canvas::RenderCamera() const {
    // Also null in camera mode without a worldCamera; sizes and insets then follow the main
    // screen, as for an overlay.
    return renderMode == CanvasRenderMode::ScreenSpaceCamera ? worldCamera : nullptr;
}

void Canvas::RefreshScreenSize() { SetMainScreen(Camera::FindMain(gameObject().scene())); }

void Canvas::SetMainScreen(const Camera* mainCamera) {
    const int width = mainCamera ? mainCamera->pixelWidth() : Camera::KDefaultScreenWidth;
    const int height = mainCamera ? mainCamera->pixelHeight() : Camera::KDefaultScreenHeight;
    mainScreenSize_ = {static_cast<float>(width), static_cast<float>(height)};
    mainSafeInsets_ = mainCamera ? mainCamera->safeInsets() : EdgeInsets{};
}

const EdgeInsets& Canvas::ScreenSafeInsets() const {
    if (const Camera* camera = RenderCamera()) return camera->safeInsets();
    return mainSafeInsets_;
}

Vec2 Canvas::ScreenSize() const {
    if (const Camera* camera = RenderCamera())
        return {static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight())};
    return mainScreenSize_;
}

float Canvas::ScaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    const Vec2 screen = ScreenSize();
    // The logarithms below need positive ratios, so an empty screen or reference falls back to a
    // scale of 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Asked for by every element's layout each frame; the inputs rarely change.
    ScaleCache& cache = scaleCache_;
    if (cache.screen == screen && cache.reference == referenceResolution && cache.match == matchWidthOrHeight)
        return cache.factor;
    // Blending logarithms makes opposite ratios cancel. With a match of 0.5, a screen twice as
    // wide and half as high as the reference gives 1 and -1, blended to 0, so a factor of 1;
    // averaging 2 and 0.5 would give 1.25. A match of 0 follows the width alone, 1 the height.
    const float widthLog = Log2(screen.x / referenceResolution.x);
    const float heightLog = Log2(screen.y / referenceResolution.y);
    cache = {screen, referenceResolution, matchWidthOrHeight, Exp2(Lerp(widthLog, heightLog, Clamp01(matchWidthOrHeight)))};
    return cache.factor;
}

Vec2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

Rect Canvas::SafeRect() const {
    const EdgeInsets& insets = ScreenSafeInsets();
    const Vec2 screen = ScreenSize();
    const float scale = ScaleFactor();
    // Works in pixels and scales last. Insets that overlap give an empty rectangle, not an
    // inverted one: on a width of 100 with left 60 and right 70, min is 60 and max is raised from
    // 30 to 60.
    const Vec2 min{std::min(insets.left, screen.x), std::min(insets.bottom, screen.y)};
    const Vec2 max{std::max(screen.x - insets.right, min.x), std::max(screen.y - insets.top, min.y)};
    return {min / scale, max / scale};
}

Vec2 Canvas::ScreenToCanvasPoint(Vec2 screen) const { return screen / ScaleFactor(); }

Vec2 Canvas::CanvasToScreenPoint(Vec2 canvasPoint) const { return canvasPoint * ScaleFactor(); }

Vec3 Canvas::CanvasToWorldPoint(Vec2 canvasPoint) const {
    const Vec2 screen = CanvasToScreenPoint(canvasPoint);
    if (const Camera* camera = RenderCamera()) return camera->ScreenToWorldPoint({screen, planeDistance});
    // With no camera, world space is taken as screen pixels at depth 0.
    return {screen, 0};
}

Vec2 Canvas::WorldToCanvasPoint(Vec3 world, const Camera& camera) const {
    // The depth is dropped, so the result does not tell how far the point is from the camera.
    return ScreenToCanvasPoint(camera.WorldToScreenPoint(world).xy());
}

Canvas* Canvas::RootCanvasOf(const SceneObject& object) {
    Canvas* outermost = nullptr;
    // Walks up to the top and lets each hit replace the last, so the highest enabled canvas wins,
    // matching the downward search. Active state is not checked here; the result is null when no
    // enabled canvas is found.
    for (const SceneObject* o = &object; o; o = o->parent())
        if (Canvas* canvas = EnabledCanvasOn(*o)) outermost = canvas;
    return outermost;
}

void Canvas::CollectCanvases(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (const SceneObject* root : scene.roots()) FindRootCanvases(*root, out);
    const Camera* mainCamera = Camera::FindMain(scene);
    // Looks the main camera up once for all canvases and refreshes them here, so that sizes are
    // current even for a canvas whose Update has not run since the screen changed.
    for (Canvas* canvas : out) canvas->SetMainScreen(mainCamera);
    // Few canvases, and a stable sort without a scratch buffer.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && DrawsBefore(*out[j], *out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    out.clear();
    FindGraphics(gameObject(), out);
}

}  // namespace Platform
