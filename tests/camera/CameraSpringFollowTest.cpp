/*
 * Checks the follow's two outputs, camera position and view size, against numbers worked out by
 * hand at a fixed step. Position comes from a damped spring towards the lead point plus an offset;
 * size comes from the lead's speed through a low-pass filter. The offset is taken on the first
 * tick with a target, so tests that move the lead tick once beforehand. Switching the follow off
 * halts both outputs.
 */
#include "camera/CameraSpringFollow.h"

#include <cmath>

#include <gtest/gtest.h>

#include "camera/CameraFollowTarget.h"
#include "camera/DesignerFields.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace Quillfen::GameLogic {
namespace {

using Platform::SceneObject;
using Platform::Vec3;

constexpr float dt = 1.0f / 60.0f;

// The main camera at depth -10 with its follow, chasing a lead point that starts at (1, 2).
struct FollowScene {
    explicit FollowScene(bool withCamera = true) {
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({0, 0, -10});
        // The follow was already added by the member initialisers, so it gets its camera and
        // target only now, before the first tick.
        if (withCamera) camera = &cameraObject.AddComponent<Platform::Camera>();
        leadObject.transform().SetPosition({1, 2, 0});
        follow.target = Platform::Handle<CameraFollowTarget>(lead);
    }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.Tick(dt);
    }
    Vec3 CameraAt() const { return cameraObject.transform().position(); }

    // Declared first because the references below point into its scene; members are built in this
    // order.
    Platform::Engine engine;
    SceneObject& cameraObject = engine.scene().CreateObject("Main Camera");
    SceneObject& leadObject = engine.scene().CreateObject("Lead");
    Platform::Camera* camera = nullptr;
    CameraSpringFollow& follow = cameraObject.AddComponent<CameraSpringFollow>();
    CameraFollowTarget& lead = leadObject.AddComponent<CameraFollowTarget>();
};

TEST(CameraSpringFollowTest, KeepsTheFirstFrameOffsetAndLandsExactlyOnIt) {
    FollowScene scene;
    scene.Step();
    EXPECT_EQ(scene.follow.offset, Vec3(-1, -2, -10));
    EXPECT_EQ(scene.CameraAt(), Vec3(0, 0, -10));

    // The lead goes from x 1 to 11; with the offset of -1 the camera's goal is 10.
    scene.leadObject.transform().SetPosition({11, 2, 0});
    scene.Step();
    // d = (10, 0, 0): v = 10 x 10 x dt x e^(-5 dt), moved by v x dt.
    EXPECT_NEAR(scene.CameraAt().x, 0.0255568f, 1e-6f);
    EXPECT_EQ(scene.CameraAt().z, -10);

    // Compared without tolerance: the spring must come to a full stop on the goal, with zero
    // velocity, not just creep close to it.
    scene.Step(60 * 5);
    EXPECT_EQ(scene.CameraAt(), Vec3(10, 0, -10));
    EXPECT_EQ(scene.follow.spring()->Velocity(), Vec3{});
}

TEST(CameraSpringFollowTest, ViewSizeIsALowPassOfTheSpeedWithAFloor) {
    // The wanted size is 5 plus a tenth of the speed, so speed 30 gives 8. At filter 120 the rate
    // times the step is 2; unclamped, it would overshoot to 11.
    struct Case { float lowPassFilter, speed, startSize, expected; };
    for (auto [lowPassFilter, speed, startSize, expected] : {
             Case{1, 30, 5, 5 + 3 * dt},  // desired 8, a sixtieth of the way
             Case{1, 0, 9, 9 - 4 * dt},
             Case{60, 30, 5, 8},          // the rate times the step reaches 1: a jump
             Case{120, 30, 5, 8},
             Case{0, 30, 5, 5},           // frozen...
             Case{0, 0, 3, 5},            // ...but never below the minimum
             Case{1, 0, 3, 5},
         }) {
        FollowScene scene;
        scene.follow.lowPassFilter = lowPassFilter;
        scene.camera->orthographicSize = startSize;
        // The parts 0.6 and 0.8 make a vector as long as the speed, 30 giving (18, -24), so the
        // size must follow its length and not one axis.
        scene.lead.Speed = {speed * 0.6f, -speed * 0.8f};
        scene.Step();
        EXPECT_NEAR(scene.camera->orthographicSize, expected, 1e-5f) << lowPassFilter << ", " << speed << ", " << startSize;
    }

    FollowScene scene;
    scene.lead.Speed = {30, 0};
    scene.Step(60 * 20);
    EXPECT_NEAR(scene.camera->orthographicSize, 8, 1e-3f);
}

TEST(CameraSpringFollowTest, ResumingKeepsTheSpringVelocity) {
    FollowScene scene;
    scene.Step();
    scene.leadObject.transform().SetPosition({31, 2, 0});
    scene.lead.Speed = {20, 0};
    scene.Step(20);
    const Vec3 velocity = scene.follow.spring()->Velocity();
    // The velocity must be well above zero, or a spring reset on resuming would look the same as
    // one that kept it.
    ASSERT_GT(velocity.x, 1);

    scene.follow.DisableFollow();
    const Vec3 stoppedAt = scene.CameraAt();
    const float size = scene.camera->orthographicSize;
    scene.Step(30);
    EXPECT_EQ(scene.CameraAt(), stoppedAt);
    EXPECT_EQ(scene.camera->orthographicSize, size);

    scene.follow.EnableFollow();
    scene.Step();
    // The goal is 31 - 1 = 30. One spring step from the saved velocity gives the expected value;
    // from a reset spring the first term would be missing.
    const float d = 30 - stoppedAt.x;
    const float expected = (velocity.x + d * 10 * dt) * std::exp(-5 * dt);
    EXPECT_NEAR(scene.follow.spring()->Velocity().x, expected, 1e-4f);
    EXPECT_NEAR(scene.CameraAt().x, stoppedAt.x + expected * dt, 1e-5f);
}

TEST(CameraSpringFollowTest, WithoutATargetNothingMoves) {
    FollowScene scene;
    scene.follow.target = {};
    // Below the minimum of 5 on purpose: without a target not even the floor is applied, and no
    // offset is taken.
    scene.camera->orthographicSize = 3;
    scene.Step(10);
    EXPECT_EQ(scene.CameraAt(), Vec3(0, 0, -10));
    EXPECT_EQ(scene.follow.offset, Vec3{});
    EXPECT_EQ(scene.camera->orthographicSize, 3);
}

TEST(CameraSpringFollowTest, WithoutACameraItSaysSoOnceAndStillFollows) {
    // Set up before the scene, so that errors logged while it is built are counted too.
    Platform::LogCapture log;
    FollowScene scene(false);
    scene.Step();
    scene.leadObject.transform().SetPosition({5, 2, 0});
    scene.Step(60 * 5);
    EXPECT_EQ(scene.CameraAt(), Vec3(4, 0, -10));
    int errors = 0;
    for (const Platform::LogLine& line : log.Lines())
        if (line.level == Platform::LogLevel::Error) {
            ++errors;
            EXPECT_NE(line.text.find("Main Camera"), std::string::npos) << line.text;
        }
    // One error over 301 ticks: a missing camera is not reported every frame.
    EXPECT_EQ(errors, 1);
}

TEST(CameraSpringFollowTest, DrivesTheDesignersCameraOnAnotherObject) {
    FollowScene scene;
    SceneObject& otherObject = scene.engine.scene().CreateObject("Overview");
    auto& other = otherObject.AddComponent<Platform::Camera>();
    DuskCrowTest::DesignerFields().Link("cameraComponent", otherObject).Link("target", scene.leadObject).ApplyTo(scene.follow);
    scene.lead.Speed = {30, 0};
    // Makes the size jump in one step, so a single tick shows which camera is driven: the linked
    // one goes to 8, the follow's own stays at 5.
    scene.follow.lowPassFilter = 60;
    scene.Step();
    EXPECT_EQ(other.orthographicSize, 8);
    EXPECT_EQ(scene.camera->orthographicSize, 5);
}

}  // namespace
}  // namespace Quillfen::GameLogic
