// A mountain's light: the intensity fade and the radius expansion, frame by frame.
#include "world/MountainController.h"

#include <gtest/gtest.h>

#include "game/GameComponents.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/render/Light2D.h"

namespace Quillfen::GameLogic {
namespace {

// At sixty frames a second, Step(30) is half a second and Step(60) a whole one, which is how the
// frame counts below are chosen.
constexpr float dt = 1.0f / 60.0f;

class MountainControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::ComponentRegistry registry;
        GameLogic::RegisterGameComponents(registry);
        // The component names its parts by scene path, and child positions are local to Peak.
        // Light and radius start at 0, so whatever the tests read later was put there by the
        // controller.
        const auto result = Platform::LoadSceneFromText(engine.scene(), registry, R"({"objects": [
            {"name": "Peak", "tag": "Mountain", "transform": {"position": [4, -2]},
             "components": [{"type": "MountainController", "mountainIndex": 5, "needLightPoints": 12, "targetRadius": 10,
                             "departurePoint": "Peak/Departure", "lightCircle": "Peak/Circle",
                             "lightCircleParticle": "Peak/Particle", "mountainLight2D": "Peak/Glow"}],
             "children": [{"name": "Departure", "transform": {"position": [0, 3]}},
                          {"name": "Circle", "transform": {"position": [1, 1]}},
                          {"name": "Particle"},
                          {"name": "Glow", "components": [{"type": "Light2D", "intensity": 0, "outerRadius": 0}]}]}]})",
                                                        "peak.json");
        // A fatal failure here ends SetUp and googletest then skips the test body, so the null
        // pointers below are not followed.
        ASSERT_TRUE(result.ok()) << result.error->ToString();
        mountain = engine.scene().FindComponent<MountainController>();
        light = engine.scene().Find("Peak/Glow")->GetComponent<Platform::Light2D>();
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(dt);
    }

    Platform::Engine engine;
    // Both pointers are borrowed from the engine's scene and live no longer than its objects.
    MountainController* mountain = nullptr;
    Platform::Light2D* light = nullptr;
};

TEST_F(MountainControllerTest, ReadsItsPlacesAndHints) {
    EXPECT_EQ(mountain->GetMountainIndex(), 5);
    EXPECT_EQ(mountain->GetLightNeeded(), 12);
    // Peak's position plus the child's local one: (4 + 0, -2 + 3) gives (4, 1). The dock point
    // comes from the light circle in the same way: (4 + 1, -2 + 1) gives (5, -1).
    EXPECT_EQ(mountain->GetDeparturePoint(), (Platform::Vec3{4, 1, 0}));
    EXPECT_EQ(mountain->GetDockPosition(), (Platform::Vec3{5, -1, 0}));
    EXPECT_TRUE(mountain->IsActive()) << "lit until the network says otherwise";
    mountain->HideLightCircle();
    mountain->HideLightParticle();
    EXPECT_FALSE(engine.scene().Find("Peak/Circle")->activeSelf());
    EXPECT_FALSE(engine.scene().Find("Peak/Particle")->activeSelf());
    mountain->ShowLightParticle();
    EXPECT_TRUE(engine.scene().Find("Peak/Particle")->activeSelf());
}

TEST_F(MountainControllerTest, TheExpansionCurveIsTheFixedSmoothStep) {
    // At u = 0.25 the formula gives 0.1875 - 0.03125 = 0.15625, and at 0.5 exactly a half, which
    // the half-way test below relies on.
    for (float u : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f})
        EXPECT_NEAR(MountainController::ExpandCurve().Evaluate(u), 3 * u * u - 2 * u * u * u, 1e-6f) << u;
}

TEST_F(MountainControllerTest, AnImmediateTurnOnIsCompleteBeforeItReturns) {
    mountain->TurnOnMountainLight(0);
    // No frame runs between the call and these checks, so a duration of 0 has to be applied inside
    // the call itself.
    EXPECT_EQ(light->intensity, 0.5f);
    EXPECT_EQ(light->outerRadius, 10.0f);
    mountain->TurnOffMountainLight(0);
    EXPECT_EQ(light->intensity, 0.0f);
    EXPECT_EQ(light->outerRadius, 10.0f) << "turning off leaves the radius";
}

TEST_F(MountainControllerTest, AOneSecondTurnOnIsHalfWayAtHalfASecond) {
    mountain->TurnOnMountainLight(1);
    Step(30);
    EXPECT_NEAR(light->intensity, 0.25f, 0.01f);
    // The curve is steepest here, where one frame moves the radius by about 1.5 * 10 / 60 = 0.25,
    // so 0.3 allows for being a frame out.
    EXPECT_NEAR(light->outerRadius, 5.0f, 0.3f);
    // One frame more than the second needs, so that rounding in the summed frame times cannot
    // leave the fade just short of its exact end.
    Step(31);
    EXPECT_EQ(light->intensity, 0.5f);
    EXPECT_EQ(light->outerRadius, 10.0f);
}

TEST_F(MountainControllerTest, TurningOffDuringATurnOnFadesFromOnWhileTheRadiusGoesOn) {
    mountain->TurnOnMountainLight(1);
    Step(15);
    mountain->TurnOffMountainLight(1);
    EXPECT_EQ(light->intensity, 0.5f) << "the fade restarts from on";
    Step(30);
    EXPECT_NEAR(light->intensity, 0.25f, 0.01f);
    // The expansion is now 45 frames in: the curve at 0.75 is about 0.84, a radius near 8.4. Had
    // it stopped at the turn-off it would be near 1.6.
    EXPECT_GT(light->outerRadius, 7.0f);
    Step(31);
    EXPECT_EQ(light->intensity, 0.0f);
    EXPECT_EQ(light->outerRadius, 10.0f);
}

TEST_F(MountainControllerTest, ASecondTurnOnRestartsFadeAndExpansionFromNothing) {
    mountain->TurnOnMountainLight(1);
    Step(45);
    // The reset to 0 below proves something only if the light had already come well up.
    ASSERT_GT(light->intensity, 0.3f);
    mountain->TurnOnMountainLight(1);
    EXPECT_EQ(light->intensity, 0.0f);
    EXPECT_EQ(light->outerRadius, 0.0f);
    // The first fade would be past its end by now, so a reading of 0.25 shows that the second one
    // alone drives the light.
    Step(30);
    EXPECT_NEAR(light->intensity, 0.25f, 0.01f);
}

TEST_F(MountainControllerTest, WithTimeStoppedTheLightWaits) {
    mountain->TurnOnMountainLight(1);
    Step(30);
    const float intensity = light->intensity, radius = light->outerRadius;
    // The time scale is set without naming an engine, so it has to be put back to 1. The checks in
    // between are EXPECTs, which let the test go on to that line after a failure.
    Platform::Time::SetTimeScale(0);
    Step(120);
    EXPECT_EQ(light->intensity, intensity);
    EXPECT_EQ(light->outerRadius, radius);
    Platform::Time::SetTimeScale(1);
    Step(31);
    EXPECT_EQ(light->intensity, 0.5f);
}

}  // namespace
}  // namespace Quillfen::GameLogic
