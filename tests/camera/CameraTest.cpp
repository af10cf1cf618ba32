/*
 * Checks how a camera maps world positions to screen pixels and back, and which camera counts as
 * the main one. The tests build an engine, create scene objects in it and add camera components to
 * them, then compare the mapped points through one tolerance helper. The engine has to stand
 * before an object can be created, and the last test also uses the moment before its engine
 * exists.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace Platform {
namespace {

struct Case { const char* name; Vec3 world, screen; };

void ExpectNear(Vec3 actual, Vec3 expected, const char* name) {
    // Pixel values go up to 2000, where neighbouring floats are about 1.2e-4 apart, so x and y get
    // a wider tolerance than the depth, which stays at 10 or below.
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << name;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << name;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << name;
}

TEST(CameraTest, MapsTheViewOntoThePixelsBothWays) {
    Engine engine;
    SceneObject& object = engine.scene().CreateObject("Main Camera");
    object.transform().SetPosition({10, 0, -10});
    auto& camera = object.AddComponent<Camera>();
    camera.orthographicSize = 10;  // 20 high, 35.56 wide at 1280 x 720
    const float halfWidth = 10 * 1280.0f / 720.0f;
    for (const Case& c : {
             // Screen z is the distance in front of the camera: world z -9.7 seen from -10 gives
             // 0.3. Points outside the view are not clamped: y = 40 is four half-heights up, so
             // 360 + 4 x 360 = 1800.
             Case{"centre", {10, 0, 0}, {640, 360, 10}},
             Case{"top-right corner", {10 + halfWidth, 10, 0}, {1280, 720, 10}},
             Case{"bottom-left corner", {10 - halfWidth, -10, 0}, {0, 0, 10}},
             Case{"middle of the top edge, on the near plane", {10, 10, -9.7f}, {640, 720, 0.3f}},
             Case{"beyond the top edge", {10, 40, 0}, {640, 1800, 10}},
         }) {
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, c.name);
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world, c.name);
    }
}

TEST(CameraTest, FollowsScreenSizeAndRoll) {
    Engine engine;
    SceneObject& object = engine.scene().CreateObject("Main Camera");
    auto& camera = object.AddComponent<Camera>();
    EXPECT_EQ(camera.pixelWidth(), 1280);
    camera.SetScreenSize(1000, 2000);  // portrait: half as wide as high
    camera.orthographicSize = 4;
    EXPECT_FLOAT_EQ(camera.aspect(), 0.5f);
    // The camera sits at the origin, so the depth is 0. The half-height 4 and the aspect 0.5 give
    // a half-width of 2, which puts (2, 4) on the top-right corner.
    ExpectNear(camera.WorldToScreenPoint({2, 4, 0}), {1000, 2000, 0}, "portrait corner");

    object.transform().SetRotation(90);  // the view's up is world -x
    ExpectNear(camera.WorldToScreenPoint({-4, 0, 0}), {500, 2000, 0}, "rolled");
    ExpectNear(camera.ScreenToWorldPoint({500, 2000, 0}), {-4, 0, 0}, "rolled back");
}

TEST(CameraTest, MainIsTheFirstActiveTaggedCamera) {
    EXPECT_EQ(Camera::main(), nullptr);  // no engine running
    Engine engine;
    SceneObject& untagged = engine.scene().CreateObject("Camera");
    untagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);

    SceneObject& root = engine.scene().CreateObject("Rig");
    SceneObject& first = engine.scene().CreateObject("Main Camera", &root);
    first.SetTag("MainCamera");
    auto& firstCamera = first.AddComponent<Camera>();
    SceneObject& second = engine.scene().CreateObject("Second");
    second.SetTag("MainCamera");
    auto& secondCamera = second.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &firstCamera);

    // Only the parent is switched off here, so activity has to be judged through the hierarchy and
    // not by the tagged object's own flag.
    root.SetActive(false);
    EXPECT_EQ(Camera::main(), &secondCamera);
    secondCamera.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace Platform
