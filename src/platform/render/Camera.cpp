/*
 * Converts between world positions and screen pixels for an orthographic view, finds the scene's
 * main camera and tells callers whether a disc may be in view. The main camera comes from a
 * depth-first search whose answer is kept in the scene under its search version. The visibility
 * test works from a view cached in the camera, while the two point conversions read the transform
 * afresh on each call. Test and conversions alike take their width from aspect(), hence from
 * SetScreenSize.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Fields.h"
#include "platform/core/Scene.h"

namespace Platform {
namespace {

// Asked for by every canvas every frame.
Camera* EnabledCameraOn(const SceneObject& object) {
    return object.GetComponentWhere<Camera>([](const Camera& camera) { return camera.isActiveAndEnabled(); });
}

Camera* FindMainIn(const SceneObject& object) {
    // An inactive or destroyed object hides its whole subtree from the search.
    if (object.IsDestroyed() || !object.activeInHierarchy()) return nullptr;
    if (object.CompareTag("MainCamera"))
        if (Camera* camera = EnabledCameraOn(object)) return camera;
    // A tagged object without an enabled camera does not end the search: its children are still
    // tried, before its siblings.
    for (const SceneObject* child : object.children())
        if (Camera* found = FindMainIn(*child)) return found;
    return nullptr;
}

}  // namespace

void Camera::Describe(Fields& fields) {
    fields.Field("orthographicSize", orthographicSize, FieldRule::Positive);
    fields.Field("nearClipPlane", nearClipPlane);
    fields.Field("farClipPlane", farClipPlane);
}

Camera* Camera::main() {
    const Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    // Asked for by much of what runs each frame; the search is kept until the scene changes.
    Scene::KeptLookup& kept = scene->mainCameraLookup();
    // A null result is kept too, so a scene without a main camera is not searched again until its
    // version moves.
    if (kept.at != scene->searchVersion()) kept = {FindMain(*scene), scene->searchVersion()};
    return static_cast<Camera*>(kept.found);
}

Camera* Camera::FindMain(const Scene& scene) {
    for (const SceneObject* root : scene.roots())
        if (Camera* found = FindMainIn(*root)) return found;
    return nullptr;
}

void Camera::SetScreenSize(int width, int height, EdgeInsets safeInsets) {
    // At least one pixel each way keeps aspect() from dividing by zero.
    pixelWidth_ = width > 0 ? width : 1;
    pixelHeight_ = height > 0 ? height : 1;
    safeInsets_ = {std::max(safeInsets.left, 0.0f), std::max(safeInsets.right, 0.0f), std::max(safeInsets.top, 0.0f),
                   std::max(safeInsets.bottom, 0.0f)};
}

float Camera::aspect() const { return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_); }

const Camera::View& Camera::CurrentView() const {
    // A transform's version moves with any change to it or to its parents since it was last read.
    const Transform& placement = transform();
    // orthographicSize is a public field that can change without a call, so it is compared by
    // value.
    if (view_.valid && view_.transformVersion == placement.version() && view_.orthographicSize == orthographicSize &&
        view_.pixelWidth == pixelWidth_ && view_.pixelHeight == pixelHeight_)
        return view_;
    const Vec2 eye = placement.position().xy();
    const Vec2 unturn = CosSin(-placement.rotation() * KDegToRad);  // as Rotate turns
    // The values must follow the order of View's members.
    view_ = {placement.version(), orthographicSize, pixelWidth_, pixelHeight_, true, eye, unturn, orthographicSize * aspect()};
    return view_;
}

bool Camera::MayBeSeen(Vec2 world, float reach) const {
    if (!gameObject().scene().skipsUnseenWork()) return true;
    const View& view = CurrentView();
    const Vec2 d = world - view.eye;
    const float c = view.unturn.x, s = view.unturn.y;
    const Vec2 local{d.x * c - d.y * s, d.x * s + d.y * c};
    // With size 5, reach 1 and 1280 x 720 pixels the slack is 6, so a point passes up to 11 units
    // above the eye and about 14.9 to its side.
    const float slack = orthographicSize + reach;  // half the view height, and the disc
    return std::fabs(local.y) <= orthographicSize + slack && std::fabs(local.x) <= view.halfWidth + slack;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 eye = transform().position();
    // The view may roll with its object: undo that before mapping onto the screen.
    const Vec2 local = Rotate(world.xy() - eye.xy(), -transform().rotation());
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect();
    // At size 5 and 720 pixels high, a point 2.5 units above the eye lands at (0.5 + 1) * 0.5 *
    // 720 = 540.
    return {(local.x / halfWidth + 1.0f) * 0.5f * static_cast<float>(pixelWidth_),
            (local.y / halfHeight + 1.0f) * 0.5f * static_cast<float>(pixelHeight_), world.z - eye.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec3 eye = transform().position();
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect();
    const Vec2 local{(screen.x / static_cast<float>(pixelWidth_) * 2.0f - 1.0f) * halfWidth,
                     (screen.y / static_cast<float>(pixelHeight_) * 2.0f - 1.0f) * halfHeight};
    // Undoes WorldToScreenPoint in reverse order: scaled to units, then turned with the camera,
    // then moved to the eye.
    return {eye.xy() + Rotate(local, transform().rotation()), eye.z + screen.z};
}

}  // namespace Platform
