// Starting a flight, the fly-off at the end, the point beyond the view's edge, pause and resume.
#include "crow/GameplayManager.h"

#include <cmath>

#include <gtest/gtest.h>

#include "crow/CrowWorldFixture.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"

namespace Quillfen::GameLogic {
namespace {

using DuskCrowTest::CrowWorld;
using Platform::Vec2;
using Platform::Vec3;

// Drives GameplayManager directly through its Instance, with no screens or taps, and reads the
// outcome from the crow, the solver, the HUD and the log that the base fixture shares with the
// tests. Time moves where a test ticks or steps the engine, so the state on both sides of a call
// such as PauseGame can be compared over a known stretch.
class GameplayManagerTest : public CrowWorld {
protected:
    // A fatal failure inside Load() returns from Load() alone. The wrapper makes SetUp fail
    // fatally as well, and gtest then skips the test body, which relies on the loaded world.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Load()); }
    GameplayManager& play() { return *GameplayManager::Instance; }
    Platform::Camera& camera() { return *Platform::Camera::main(); }
    bool Logged(const std::string& text) const { return log.Contains(Platform::LogLevel::Info, text); }
};

TEST_F(GameplayManagerTest, AFlightStartsAtTheCurrentMountainInARandomDirectionAtSpeedOne) {
    struct Case {
        int current;  // stored; 0 means nothing stored
        const char* departure;
    };
    // The unset case has to come first: 0 writes nothing, so after the second case the key would
    // still hold 3. For 99 the flight leaves from the first mountain, yet the log line names the
    // stored 99.
    for (auto [current, departure] : {Case{0, "Mountains/First/Departure"}, Case{3, "Mountains/Third/Departure"},
                                      Case{99, "Mountains/First/Departure"}}) {
        if (current) engine->prefs().SetInt("current_mountain_key", current);
        crow->Stamina = 42.0f;
        play().StartPlay();
        EXPECT_EQ(crow->transform().position(), engine->scene().Find(departure)->transform().position()) << current;
        EXPECT_EQ(crow->status(), CrowStatus::Flying);
        EXPECT_NEAR(solver->velocity.Length(), 1.0f, 1e-5f);
        // The heading is random, so no value can be named; instead the velocity's angle must agree
        // with the way the crow is turned.
        EXPECT_NEAR(Platform::AngleOf(solver->velocity), crow->transform().rotation(), 1e-3f);
        EXPECT_EQ(crow->Stamina.value(), 42.0f) << "the flight leaves with the stamina the crow has";
        EXPECT_TRUE(Logged("Current Mountain = " + std::to_string(current ? current : 1)));
    }
    // The mountains were refreshed: mountain 1 needs no light, so its circle shows.
    EXPECT_TRUE(engine->scene().Find("Mountains/First/LightCircle")->activeSelf());
}

TEST_F(GameplayManagerTest, DirectionsDifferFromFlightToFlightAndRepeatWithTheSeed) {
    std::vector<float> headings;
    for (int i = 0; i < 4; ++i) {
        play().StartPlay();
        headings.push_back(crow->transform().rotation());
    }
    EXPECT_NE(headings[0], headings[1]);
    EXPECT_NE(headings[1], headings[2]);
    // The same seed gives the same heading.
    Platform::Random::Current()->Reseed(7);
    // Reseeding comes directly before each start, because another draw in between would shift the
    // sequence and with it the heading.
    play().StartPlay();
    const float first = crow->transform().rotation();
    Platform::Random::Current()->Reseed(7);
    play().StartPlay();
    EXPECT_EQ(crow->transform().rotation(), first);
}

TEST_F(GameplayManagerTest, AfterAMonsterDeathTheNextStartPutsTheDriftingCrowBack) {
    play().StartPlay();
    // 14 ticks of 0.25 give 3.5 seconds of flight before the three hits.
    for (int i = 0; i < 14; ++i) engine->Tick(0.25f);
    for (int hit = 0; hit < 3; ++hit) crow->OnTriggerEnter2D(Area("Monster"));
    ASSERT_EQ(crow->status(), CrowStatus::Dead);
    Step(60);
    const Vec3 departure = engine->scene().Find("Mountains/First/Departure")->transform().position();
    // Without this guard the last check would also pass for a crow that had not moved since its
    // first start.
    ASSERT_NE(crow->transform().position(), departure);
    play().StartPlay();
    EXPECT_EQ(crow->transform().position(), departure);
}

TEST_F(GameplayManagerTest, PointsBeyondTheEdgeOfTheView) {
    // The view: centred on (0, 0), 10 units half-height, 1280 x 720 pixels.
    camera().transform().SetPosition({0, 0, -10});
    struct Case {
        Vec2 direction;
        float extra;
        Vec2 expected;
    };
    // 10 * 1280 / 720 is about 17.78. The float comes first, so nothing is cut off by integer
    // division.
    const float halfWidth = 10.0f * 1280 / 720;
    for (auto [direction, extra, expected] : {
             Case{{0, 1}, 30, {0, 40}},
             Case{{0, -1}, 5, {0, -15}},
             Case{{1, 0}, 0, {halfWidth, 0}},
             Case{{0, 0}, 30, {0, 0}},  // no direction: the centre
         }) {
        const Vec3 p = play().GetWorldPositionOutsideScreen(direction, extra);
        EXPECT_NEAR(p.x, expected.x, 1e-3f) << direction.x << ", " << direction.y;
        EXPECT_NEAR(p.y, expected.y, 1e-3f) << direction.x << ", " << direction.y;
    }
    // Both edges are reached, x 17.78 and y 10. A ray at 45 degrees in world units would leave the
    // view at (10, 10) instead.
    const Vec3 corner = play().GetWorldPositionOutsideScreen({1, 1}, 0);
    EXPECT_NEAR(corner.x, halfWidth, 1e-3f);
    EXPECT_NEAR(corner.y, 10, 1e-3f);

    // An odd width: the centre column is the truncated half, 640 of 1281, not 640.5.
    camera().SetScreenSize(1281, 720);
    // The widths cancel to 20 / 720, about 0.0278 units. Half a pixel to the left is then about
    // -0.0139, far more than the tolerance of 1e-4.
    const float pixel = 2 * 10.0f * 1281 / 720 / 1281;  // world units per pixel
    const Vec3 centre = play().GetWorldPositionOutsideScreen({0, 0}, 0);
    EXPECT_NEAR(centre.x, -0.5f * pixel, 1e-4f);
}

TEST_F(GameplayManagerTest, TheFlyOffEndsAboveTheViewWithFlightOffAndNothingCountingAnyMore) {
    camera().transform().SetPosition({0, 0, -10});
    play().StartPlay();
    crow->SetPosition({0, 5, 0});
    play().GameEndFly();
    EXPECT_EQ(crow->status(), CrowStatus::Docking);
    // The target was taken from the view of that moment: a later zoom does not move it.
    camera().orthographicSize = 30;
    // The cap of 3600 steps keeps a fly-off that does not end from hanging the test; the assertion
    // after the loop tells the two exits apart.
    for (int i = 0; i < 60 * 60 && !Logged("Fly end...."); ++i) Step();
    ASSERT_TRUE(Logged("Fly end...."));
    EXPECT_NEAR(crow->transform().position().y, 40, 0.1f);
    EXPECT_EQ(crow->status(), CrowStatus::Docking) << "the crow stays where it flew";
    EXPECT_FALSE(solver->IsFlyingEnabled());
    const float stamina = crow->Stamina;
    Step(120);
    EXPECT_EQ(crow->Stamina.value(), stamina);
    EXPECT_FALSE(crow->IsFlying()) << "light points are not collected";
}

TEST_F(GameplayManagerTest, PauseStopsStepsAndWaitsAndResumeGoesOnWhereTheyStopped) {
    play().StartPlay();
    crow->Stamina = 29.0f;
    Step();  // the warning and its 3-second delayed hide
    // One of the three seconds of the delayed hide is used up here, which leaves about two for
    // after the pause.
    StepSeconds(1.0f);
    const Vec3 at = crow->transform().position();
    const float stamina = crow->Stamina;
    play().PauseGame();
    EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
    // Ten seconds is longer than the rest of the wait, so a hide that ignored the time scale would
    // show up here.
    StepSeconds(10);
    EXPECT_EQ(crow->transform().position(), at);
    EXPECT_EQ(crow->Stamina.value(), stamina);
    EXPECT_TRUE(hud->banner()) << "the delayed hide waits too";
    play().ResumeGame();
    // 1 + 1.9 seconds is just short of the three, and the 0.2 after it passes them, so the paused
    // ten seconds count for nothing.
    StepSeconds(1.9f);
    EXPECT_TRUE(hud->banner());
    StepSeconds(0.2f);
    EXPECT_FALSE(hud->banner());
    EXPECT_NE(crow->transform().position(), at);
}

TEST_F(GameplayManagerTest, ASecondManagerRemovesItsOwnObject) {
    Platform::SceneObject& second = engine->scene().CreateObject("Second");
    second.AddComponent<GameplayManager>();
    Step();
    EXPECT_EQ(engine->scene().Find("Second"), nullptr);
    // The first manager keeps the Instance; the newcomer neither takes it over nor clears it on
    // its way out.
    EXPECT_EQ(GameplayManager::Instance, engine->scene().Find("Gameplay")->GetComponent<GameplayManager>());
}

}  // namespace
}  // namespace Quillfen::GameLogic
