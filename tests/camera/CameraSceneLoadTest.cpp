// The camera rig as the scene file describes it: the main camera's object carries the camera,
// the spring follow and the controller, and the follow chases the crow's lead point.
#include <string>

#include <gtest/gtest.h>

#include "camera/CameraController.h"
#include "camera/CameraFollowTarget.h"
#include "camera/CameraSpringFollow.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace Quillfen::GameLogic {
namespace {

// The names given here must match the "type" strings in the rig's JSON; Camera itself comes with
// the platform's components.
Platform::ComponentRegistry CameraRegistry() {
    Platform::ComponentRegistry registry;
    Platform::RegisterPlatformComponents(registry);
    registry.Register<CameraFollowTarget>("CameraFollowTarget");
    registry.Register<CameraSpringFollow>("CameraSpringFollow");
    registry.Register<CameraController>("CameraController");
    return registry;
}

// The fields are pasted in after "type": "Camera" and its comma, so they must be one or more
// key-value pairs without a trailing comma. References such as "target" hold an object's name, and
// the loader finds the component on that object.
std::string Rig(const std::string& cameraFields) {
    return R"({"objects": [
        {"name": "Lead", "transform": {"position": [2, 1]}, "components": [{"type": "CameraFollowTarget"}]},
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]}, "components": [
            {"type": "Camera", )" + cameraFields + R"(},
            {"type": "CameraSpringFollow", "target": "Lead", "cameraComponent": "Main Camera",
             "springStrength": 20, "damping": 6, "snapThreshold": 0.25, "lowPassFilter": 60,
             "sizeSpeedRatio": 0.5, "minimumCameraSize": 6},
            {"type": "CameraController", "followControl": "Main Camera", "focusZoomSize": 9,
             "zoomSpeed": 3, "moveSpeed": 4, "minZoom": 6, "maxZoom": 30}]}]})";
}

TEST(CameraSceneLoadTest, WiresTheRigByName) {
    Platform::Engine engine;
    const auto result =
        Platform::LoadSceneFromText(engine.scene(), CameraRegistry(), Rig(R"("orthographicSize": 7, "nearClipPlane": 0.5)"), "rig.json");
    ASSERT_TRUE(result.ok()) << result.error->ToString();
    auto* camera = Platform::Camera::FindMain(engine.scene());
    auto* follow = engine.scene().FindComponent<CameraSpringFollow>();
    auto* controller = engine.scene().FindComponent<CameraController>();
    auto* lead = engine.scene().FindComponent<CameraFollowTarget>();
    ASSERT_TRUE(camera && follow && controller && lead);
    EXPECT_EQ(camera->orthographicSize, 7);
    EXPECT_EQ(camera->nearClipPlane, 0.5f);
    EXPECT_EQ(follow->target.get(), lead);
    EXPECT_EQ(follow->springStrength, 20);
    EXPECT_EQ(follow->snapThreshold, 0.25f);
    EXPECT_EQ(controller->Cam(), camera);
    // The controller reaches the lead through its followControl link to the follow, so this checks
    // two links in a row.
    EXPECT_EQ(controller->FollowTarget(), lead);

    engine.Tick(1.0f / 60);
    // The offset is taken on the first tick: camera (0, 0, -10) minus lead (2, 1, 0).
    EXPECT_EQ(follow->offset, Platform::Vec3(-2, -1, -10));
    // A lowPassFilter of 60 times a step of 1/60 is 1, the whole way to the wanted size in one
    // tick.
    lead->Speed = {4, 0};
    engine.Tick(1.0f / 60);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8);  // 6 + 0.5 x 4, reached at once

    // With the lead's speed still 4, a running follow would keep pulling the size to 8 against the
    // focus zoom.
    controller->StopFollow();
    EXPECT_FALSE(follow->IsFollowing());
    controller->FocusObjectDirectly({0, 0, 0});
    // 150 ticks are 2.5 seconds, enough for the two-second focus zoom to reach focusZoomSize 9,
    // which lies within 6 to 30.
    for (int i = 0; i < 150; ++i) engine.Tick(1.0f / 60);
    EXPECT_EQ(camera->orthographicSize, 9);
}

// A size of 0 must fail the load with an error that names the field, not give a camera that shows
// nothing.
TEST(CameraSceneLoadTest, AViewWithNoSizeStopsTheLoad) {
    Platform::Engine engine;
    const auto result = Platform::LoadSceneFromText(engine.scene(), CameraRegistry(), Rig(R"("orthographicSize": 0)"), "rig.json");
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error->ToString().find("orthographicSize must be greater than 0"), std::string::npos)
        << result.error->ToString();
}

}  // namespace
}  // namespace Quillfen::GameLogic
