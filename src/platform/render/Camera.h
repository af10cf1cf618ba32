#pragma once
// An orthographic camera looking along +z from its object's position. The view is
// 2 x orthographicSize world units high and aspect() times that wide; screen points are pixels
// with the origin at the bottom-left and y up, and their z is the depth in front of the camera.
#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace Platform {

class Scene;

class Camera : public Component {
public:
    static constexpr int KDefaultScreenWidth = 1280;  // pixels, until a front end says otherwise
    static constexpr int KDefaultScreenHeight = 720;

    void Describe(Fields& fields) override;

    // The first active, enabled camera on an object tagged "MainCamera", in scene order; looked
    // up afresh on every call, so nothing outlives the scene it came from.
    static Camera* main();
    static Camera* FindMain(const Scene& scene);

    float orthographicSize = 5;  // half the view height, world units
    float nearClipPlane = 0.3f;  // world units in front of the camera
    float farClipPlane = 1000;

    // The front end sets the drawable size on start-up and whenever the window changes, with the
    // edges of it the UI keeps out of (negative values count as none).
    void SetScreenSize(int width, int height, EdgeInsets safeInsets = {});
    const EdgeInsets& safeInsets() const { return safeInsets_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    float aspect() const;

    // False only when the scene skips unseen work and a disc of `reach` world units around `world`
    // lies wholly outside the view grown by half its height on every side (slack for the camera's
    // moves within a frame, so nothing skipped can be on screen when it is drawn).
    bool MayBeSeen(Vec2 world, float reach) const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;

private:
    int pixelWidth_ = KDefaultScreenWidth;
    int pixelHeight_ = KDefaultScreenHeight;
    EdgeInsets safeInsets_;
};

}  // namespace Platform
