#include "camera/CameraController.h"

#include <gtest/gtest.h>

#include "camera/CameraFollowTarget.h"
#include "camera/CameraSpringFollow.h"
#include "camera/DesignerFields.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"

namespace Quillfen::GameLogic {
namespace {

using Platform::SceneObject;
using Platform::Vec3;

constexpr float dt = 1.0f / 60.0f;

// The main camera at (0, 0, -10), view half-height 5, carrying follow and controller, as the
// scene puts them. The follow starts off, so only the scripted moves place the camera.
class CameraControllerTest : public ::testing::Test {
protected:
    CameraControllerTest() {
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<Platform::Camera>();
        follow = &cameraObject.AddComponent<CameraSpringFollow>();
        follow->target = Platform::Handle<CameraFollowTarget>(leadObject.AddComponent<CameraFollowTarget>());
        follow->DisableFollow();
        controller = &cameraObject.AddComponent<CameraController>();
        Designer().ApplyTo(*controller);
        Step();  // a first frame, so frame time is a real frame's
    }
    // Designer values for the controller; the follow reference is always set.
    DuskCrowTest::DesignerFields Designer() {
        DuskCrowTest::DesignerFields fields;
        fields.Link("followControl", cameraObject);
        return fields;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(dt);
    }
    float Size() const { return camera->orthographicSize; }
    Vec3 CameraAt() const { return cameraObject.transform().position(); }

    Platform::Engine engine;
    SceneObject& cameraObject = engine.scene().CreateObject("Main Camera");
    SceneObject& leadObject = engine.scene().CreateObject("Lead");
    Platform::Camera* camera = nullptr;
    CameraSpringFollow* follow = nullptr;
    CameraController* controller = nullptr;
};

TEST_F(CameraControllerTest, FindsTheMainCameraAndTheFollowTarget) {
    EXPECT_EQ(controller->Cam(), camera);
    EXPECT_EQ(controller->FollowTarget(), follow->target.get());
    controller->StartFollow();
    EXPECT_TRUE(follow->IsFollowing());
    controller->StopFollow();
    EXPECT_FALSE(follow->IsFollowing());
}

TEST_F(CameraControllerTest, TimedZoomIsLinearAndClampsItsTarget) {
    struct Case { float targetSize, duration, expectedHalfway, expectedEnd; };
    for (auto [targetSize, duration, halfway, end] : {
             Case{50, 7, 12.5f, 20},  // aims at maxZoom, not 50
             Case{1, 2, 5, 5},        // raised to minZoom
             Case{12, 4, 8.5f, 12},
         }) {
        camera->orthographicSize = 5;
        controller->ZoomOutSmoothly(targetSize, duration);
        EXPECT_EQ(Size(), 5);  // the first step is at elapsed 0
        Step(static_cast<int>(duration * 60 / 2));
        EXPECT_NEAR(Size(), halfway, 1e-3f) << targetSize << " over " << duration;
        Step(static_cast<int>(duration * 60 / 2) + 2);
        EXPECT_EQ(Size(), end);
        EXPECT_FALSE(controller->IsMoving());
        EXPECT_EQ(CameraAt(), Vec3(0, 0, -10));
    }
}

TEST_F(CameraControllerTest, TimedZoomWithNoDurationSetsTheSizeAtOnce) {
    for (float duration : {0.0f, -1.0f}) {
        camera->orthographicSize = 5;
        controller->ZoomOutSmoothly(12, duration);
        EXPECT_EQ(Size(), 12) << duration;
        EXPECT_FALSE(controller->IsMoving());
    }
}

TEST_F(CameraControllerTest, DirectFocusJumpsThenZoomsLinearlyForTwoSeconds) {
    controller->FocusObjectDirectly({7, -3, 4});
    EXPECT_EQ(CameraAt(), Vec3(7, -3, -10));  // the depth is kept
    Step(60);
    EXPECT_NEAR(Size(), 6.5f, 1e-3f);  // halfway from 5 to 8
    Step(62);
    EXPECT_EQ(Size(), 8);
    EXPECT_FALSE(controller->IsMoving());
}

TEST_F(CameraControllerTest, DirectFocusOutOfBoundsAnimatesToTheBoundThenJumps) {
    Designer().Set("focusZoomSize", 30).ApplyTo(*controller);
    controller->FocusObjectDirectly({0, 0, 0});
    Step(60);
    EXPECT_NEAR(Size(), 12.5f, 1e-3f);  // halfway to maxZoom 20
    Step(58);
    EXPECT_LT(Size(), 20.0f);
    Step(4);
    EXPECT_EQ(Size(), 30);

    // Starting on the bound is not the end: the end test looks at the designer's size.
    camera->orthographicSize = 20;
    controller->FocusObjectDirectly({0, 0, 0});
    EXPECT_TRUE(controller->IsMoving());
    EXPECT_EQ(Size(), 20);
    Step(122);
    EXPECT_EQ(Size(), 30);
}

TEST_F(CameraControllerTest, DirectFocusAlreadyAtTheSizeEndsInItsFirstStep) {
    camera->orthographicSize = 8.005f;
    controller->FocusObjectDirectly({1, 1, 0});
    EXPECT_EQ(Size(), 8);
    EXPECT_FALSE(controller->IsMoving());
}

TEST_F(CameraControllerTest, SmoothFocusApproachesExponentiallyAndEndsWhenThere) {
    Designer().Set("zoomSpeed", 10).ApplyTo(*controller);
    controller->FocusObject({12, 0, 3});
    // First step inside the call: a twelfth of the way (dt x 5), a sixth of the size (dt x 10).
    EXPECT_NEAR(CameraAt().x, 1, 1e-5f);
    EXPECT_EQ(CameraAt().z, -10);
    EXPECT_NEAR(Size(), 5.5f, 1e-5f);
    Step(100);
    EXPECT_FALSE(controller->IsMoving());  // ended early, within 0.01 of both
    EXPECT_NEAR(CameraAt().x, 12, 0.01f);
    EXPECT_NEAR(Size(), 8, 0.01f);
}

TEST_F(CameraControllerTest, SmoothFocusOutOfBoundsRunsTheFullTwoSeconds) {
    Designer().Set("focusZoomSize", 30).Set("zoomSpeed", 10).ApplyTo(*controller);
    controller->FocusObject({12, 0, 0});
    Step(110);
    EXPECT_TRUE(controller->IsMoving());
    Step(15);
    EXPECT_FALSE(controller->IsMoving());
    EXPECT_NEAR(Size(), 20, 0.01f);  // near the bound, never the designer's 30
}

TEST_F(CameraControllerTest, ANewMoveReplacesTheRunningOne) {
    controller->ZoomOutSmoothly(20, 7);
    Step(60);
    controller->FocusObjectDirectly({2, 2, 0});
    Step(60 * 3);
    EXPECT_EQ(Size(), 8);  // the zoom-out no longer pulls toward 20
    EXPECT_EQ(CameraAt(), Vec3(2, 2, -10));
}

TEST_F(CameraControllerTest, StopFocusLeavesTheCameraWhereItIs) {
    controller->FocusObject({12, 0, 0});
    Step(10);
    controller->StopFocus();
    const Vec3 at = CameraAt();
    const float size = Size();
    Step(60);
    EXPECT_EQ(CameraAt(), at);
    EXPECT_EQ(Size(), size);
    controller->StopFocus();  // nothing running: harmless
}

TEST_F(CameraControllerTest, APausedGameHoldsTheMove) {
    controller->ZoomOutSmoothly(20, 2);
    Step(30);
    const float size = Size();
    Platform::Time::SetTimeScale(0);
    Step(60 * 5);
    EXPECT_EQ(Size(), size);
    EXPECT_TRUE(controller->IsMoving());
    Platform::Time::SetTimeScale(1);
    Step(60);
    EXPECT_TRUE(controller->IsMoving());  // the two seconds did not run on while paused
    Step(40);
    EXPECT_EQ(Size(), 20);
}

}  // namespace
}  // namespace Quillfen::GameLogic

namespace Quillfen::GameLogic {
namespace {

// The ending frames the climbing crow with the mountain it left: the camera eases towards the
// middle of the two but never lets the crow stray past the margin (0.6 of the half-view by
// default), the zoom keeps running; once the crow stops, the camera settles a little below where
// it started and the crow passes out over the top; a focus move ends it.
TEST_F(CameraControllerTest, AFramedTargetStaysInSightWhileItClimbsThenTheViewSettlesBelowIt) {
    camera->SetScreenSize(200, 100);  // twice as wide as high
    SceneObject& crow = engine.scene().CreateObject("Crow");
    controller->ZoomOutSmoothly(20, 1);
    controller->FrameTarget(&crow);
    crow.transform().SetPosition({-12, 16, 0});
    Step();
    float reach = Size() * 0.6f;
    EXPECT_FLOAT_EQ(CameraAt().y, 16 - reach) << "a sudden climb: held at the margin";
    EXPECT_FLOAT_EQ(CameraAt().x, -12 + 2 * reach) << "the margin is wider across a wide view";
    EXPECT_TRUE(controller->IsMoving()) << "the zoom goes on";

    for (int frame = 1; frame <= 60; ++frame) {
        crow.transform().SetPosition({-12, 16 + 0.5f * static_cast<float>(frame), 0});
        Step();
        reach = Size() * 0.6f;
        ASSERT_LE(crow.transform().position().y - CameraAt().y, reach + 1e-3f) << "in sight at frame " << frame;
    }

    Step(600);  // the crow has stopped at (-12, 46)
    EXPECT_FLOAT_EQ(Size(), 20);
    EXPECT_NEAR(CameraAt().x, 0, 0.01f) << "back over where it started";
    EXPECT_NEAR(CameraAt().y, -3, 0.01f) << "0.15 of the half-view lower";
    EXPECT_GT(46 - CameraAt().y, Size()) << "the crow is gone over the top";

    controller->FocusObjectDirectly({5, 5, 0});
    crow.transform().SetPosition({300, 300, 0});
    Step();
    EXPECT_EQ(controller->FramedTarget(), nullptr);
    EXPECT_EQ(CameraAt(), (Vec3{5, 5, -10})) << "home framing is the focus's alone";
}

}  // namespace
}  // namespace Quillfen::GameLogic
