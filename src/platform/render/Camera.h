#pragma once
// An orthographic camera looking along +z from its object's position. The view is
// 2 x orthographicSize world units high and aspect() times that wide; screen points are pixels
// with the origin at the bottom-left and y up, and their z is the depth in front of the camera.
#include <cstdint>

#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace Platform {

class Scene;

class Camera : public Component {
public:
    static constexpr int KDefaultScreenWidth = 1280;  // pixels, until a front end says otherwise
    static constexpr int KDefaultScreenHeight = 720;

    void Describe(Fields& fields) override;

    // The first active, enabled camera on an object tagged "MainCamera", in scene order; the
    // scene keeps the answer until something changes what the search would find.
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
    // Where the view is, worked out once while the camera's placement and size stand still:
    // many things ask each frame whether they may be seen.
    struct View {
        std::uint32_t transformVersion = 0;
        float orthographicSize = 0;
        int pixelWidth = 0, pixelHeight = 0;
        bool valid = false;
        Vec2 eye;
        Vec2 unturn;  // cos and sin of the camera's turn, undone
        float halfWidth = 0;
    };
    const View& CurrentView() const;
    mutable View view_;
    int pixelWidth_ = KDefaultScreenWidth;
    int pixelHeight_ = KDefaultScreenHeight;
    EdgeInsets safeInsets_;
};

}  // namespace Platform
