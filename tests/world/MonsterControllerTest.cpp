// Monsters: idle until told their centre, straight legs at constant speed, a fresh heading at the
// interval or on every frame beyond the radius, facing the heading; the manager and the start
// from the scene; a roaming monster running into the flying crow.
#include "world/MonsterController.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "crow/CrowWorldFixture.h"
#include "game/GameComponents.h"
#include "platform/base/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "world/MonsterManager.h"

namespace {

using Platform::Vec2;
using Platform::Vec3;
using Quillfen::GameLogic::MonsterController;
using Quillfen::GameLogic::MonsterManager;

// Sixty ticks make one second of game time, so 180 frames are 3 s and 36000 are ten minutes.
constexpr float KFrame = 1.0f / 60.0f;

// Changes only the seed, so the random headings repeat from run to run while the other settings
// keep their defaults.
Platform::EngineSettings Seeded(std::uint64_t seed) {
    Platform::EngineSettings settings;
    settings.seed = seed;
    return settings;
}

// An engine with nothing but the monsters a test adds.
struct Sky {
    explicit Sky(std::uint64_t seed = 1) : engine(Seeded(seed)) {}

    // The counter gives each monster a name of its own. The returned monster does not fly until
    // the test calls FlyAround.
    MonsterController& AddMonster(Vec3 at, float rotation = 0) {
        Platform::SceneObject& object = engine.scene().CreateObject("Monster" + std::to_string(++count));
        object.SetTag("Enemy");
        object.transform().SetPosition(at);
        object.transform().SetRotation(rotation);
        return object.AddComponent<MonsterController>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(KFrame);
    }

    Platform::Engine engine;
    int count = 0;
};

// Measured in all three axes, so it equals the distance in the plane only while monster and centre
// share the same z.
float Distance(const MonsterController& monster) {
    return (monster.transform().position() - monster.CenterPoint()).Length();
}

TEST(MonsterControllerTest, UntilToldItsCentreAMonsterStaysWhereItStandsAndCountsNoTime) {
    Sky sky;
    MonsterController& monster = sky.AddMonster({3, 4, 0}, 30);
    // Ten seconds, well past the default interval of three, so a clock that ran while idle would
    // show.
    sky.Step(600);
    EXPECT_EQ(monster.transform().position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(monster.transform().rotation(), 30.0f);
    EXPECT_EQ(monster.TimeSinceLastChange(), 0.0f);
    EXPECT_FALSE(monster.CanFly());
}

TEST(MonsterControllerTest, WithTheDefaultsTheFirstHeadingHoldsThreeSecondsAndSixUnits) {
    Sky sky;
    MonsterController& monster = sky.AddMonster({5, -2, 0});
    monster.FlyAround({5, -2, 0});
    // FlyAround draws the heading at once, so it can be read before any frame has run.
    const Vec2 first = monster.FlightDirection();
    ASSERT_NEAR(first.Length(), 1.0f, 1e-5f);
    EXPECT_EQ(monster.TimeSinceLastChange(), 0.0f);

    int frames = 0;
    // The frame limit ends the loop if the heading never changes; the range check on `frames` then
    // fails.
    while (monster.FlightDirection() == first && frames < 400) {
        sky.Step();
        ++frames;
        // On the frame of the change FlightDirection() already gives the new heading, so the
        // comparisons with the first one no longer apply.
        if (monster.FlightDirection() != first) break;
        // Straight along the heading at 2 units a second, facing it.
        const Vec2 travelled = monster.transform().position().xy() - Vec2{5, -2};
        EXPECT_NEAR(travelled.x, first.x * 2 * static_cast<float>(frames) * KFrame, 1e-4f);
        EXPECT_NEAR(travelled.y, first.y * 2 * static_cast<float>(frames) * KFrame, 1e-4f);
        EXPECT_NEAR(monster.transform().rotation(), Platform::AngleOf(first), 1e-4f);
    }
    // 180 frames of 1/60 s sum to 3 s give or take a rounding, so the change comes on frame 180 or 181.
    EXPECT_GE(frames, 180);
    EXPECT_LE(frames, 181);
    // 2 units a second for 3 s gives 6. The tolerance is one frame's travel, 2/60, because the
    // change may come a frame later. It also shows that the default radius does not cut this leg
    // short.
    EXPECT_NEAR(Distance(monster), 6.0f, 2 * KFrame + 1e-4f);
    EXPECT_EQ(monster.TimeSinceLastChange(), 0.0f) << "the clock restarts with the new heading";
    EXPECT_NEAR(monster.FlightDirection().Length(), 1.0f, 1e-5f);
}

TEST(MonsterControllerTest, BeyondItsRadiusItDrawsAHeadingEveryFrameUntilBackInside) {
    Sky sky(2);
    MonsterController& monster = sky.AddMonster({12, 0, 0});
    monster.flightSpeed = 6;  // a short walk back for this seed
    // Far longer than the 50 s the loop can last, so a change of heading can only come from the
    // radius.
    monster.directionChangeInterval = 1000;
    monster.FlyAround({0, 0, 0});
    ASSERT_GT(Distance(monster), monster.flightRadius);

    int outsideFrames = 0;
    int insideFrames = 0;
    // Counts frames spent inside in total, not in a row; the monster may slip out again in
    // between.
    for (int frame = 0; frame < 3000 && insideFrames < 60; ++frame) {
        const Vec2 before = monster.FlightDirection();
        sky.Step();
        // The distance is taken after the frame's move, and so is the monster's own check: a frame
        // that ends outside has drawn a new heading, while the one that brings it back inside
        // keeps the heading it flew in on.
        if (Distance(monster) > monster.flightRadius) {
            ++outsideFrames;
            ASSERT_NE(monster.FlightDirection(), before) << "frame " << frame;
            ASSERT_EQ(monster.TimeSinceLastChange(), 0.0f) << "frame " << frame;
        } else {
            ++insideFrames;
            ASSERT_EQ(monster.FlightDirection(), before) << "inside, the heading holds; frame " << frame;
        }
    }
    EXPECT_GT(outsideFrames, 10);
    EXPECT_EQ(insideFrames, 60) << "the random headings brought it back inside";
}

TEST(MonsterControllerTest, APausedFrameMovesNothingYetAMonsterOutsideStillDrawsHeadings) {
    Sky sky;
    MonsterController& inside = sky.AddMonster({1, 1, 0});
    inside.FlyAround({0, 0, 0});
    MonsterController& outside = sky.AddMonster({0, 12, 0});
    outside.FlyAround({0, 0, 0});
    // Half a second moves each monster at most 1 unit, so the outer one is still at least 11 from
    // its centre. The inner one has a clock that is running but short of the interval.
    sky.Step(30);
    // Frames still run at time scale 0 but take no game time. Position and clock therefore stand
    // still, while the radius check, which needs no elapsed time, goes on drawing headings.
    Platform::Time::SetTimeScale(0);
    const Vec3 insideAt = inside.transform().position(), outsideAt = outside.transform().position();
    const Vec2 insideHeading = inside.FlightDirection();
    const float insideClock = inside.TimeSinceLastChange();
    ASSERT_GT(Distance(outside), outside.flightRadius);
    for (int frame = 0; frame < 10; ++frame) {
        const Vec2 before = outside.FlightDirection();
        sky.Step();
        EXPECT_NE(outside.FlightDirection(), before) << "frame " << frame;
        EXPECT_EQ(outside.transform().position(), outsideAt);
    }
    EXPECT_EQ(inside.transform().position(), insideAt);
    EXPECT_EQ(inside.FlightDirection(), insideHeading);
    EXPECT_EQ(inside.TimeSinceLastChange(), insideClock);
}

// The rule only stops a straight leg at the edge: outside, the monster jitters on fresh headings
// until it happens back in, and may wander some way meanwhile. Ten minutes of unbounded 6-unit
// legs would typically end some 85 units out.
TEST(MonsterControllerTest, OverTenMinutesItStaysNearItsCentreInItsPlaneAndFacesWhereItFlies) {
    // Several seeds, so that the bounds do not rest on one lucky path.
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        Sky sky(seed);
        // A centre off the z = 0 plane shows that flying keeps the monster's own z and does not
        // reset it to zero.
        MonsterController& monster = sky.AddMonster({-4, 7, 2});
        monster.FlyAround({-4, 7, 2});
        float farthest = 0;
        int outsideFrames = 0;
        for (int frame = 0; frame < 36000; ++frame) {
            const Vec3 before = monster.transform().position();
            sky.Step();
            const Vec3 after = monster.transform().position();
            ASSERT_EQ(after.z, 2.0f);
            const Vec2 move = (after - before).xy();
            ASSERT_NEAR(move.Length(), 2 * KFrame, 1e-4f) << "seed " << seed << " frame " << frame;
            // The facing is compared with the actual move and not with FlightDirection(), which
            // may already hold the heading for the next frame. A dot product above 0.9999 allows a
            // little under one degree.
            ASSERT_GT(Platform::Dot(Platform::DirectionOf(monster.transform().rotation()), Platform::Normalise(move)),
                      0.9999f)
                << "faces the heading it flew this frame; seed " << seed << " frame " << frame;
            farthest = std::max(farthest, Distance(monster));
            // The comparison adds 1 for a frame that ends outside and 0 otherwise.
            outsideFrames += Distance(monster) > monster.flightRadius;
        }
        EXPECT_GT(outsideFrames, 0) << "seed " << seed << ": ten minutes of 6-unit legs reach the edge";
        EXPECT_LT(farthest, 2.5f * monster.flightRadius) << "seed " << seed;
    }
}

// Samples the position once a second for 30 seconds. Each call builds a new engine, so the random
// sequence starts afresh from the seed.
std::vector<Vec3> PathWithSeed(std::uint64_t seed) {
    Sky sky(seed);
    MonsterController& monster = sky.AddMonster({0, 0, 0});
    monster.FlyAround({0, 0, 0});
    std::vector<Vec3> path;
    for (int second = 0; second < 30; ++second) {
        sky.Step(60);
        path.push_back(monster.transform().position());
    }
    return path;
}

TEST(MonsterControllerTest, TheSameSeedFliesTheSamePath) {
    const std::vector<Vec3> first = PathWithSeed(7);
    // Compared exactly, without a tolerance: the same seed and the same frame steps must give
    // identical floats.
    EXPECT_EQ(PathWithSeed(7), first);
    EXPECT_NE(PathWithSeed(8), first);
}

TEST(MonsterControllerTest, HeadingsAreUnitVectorsSpreadEvenlyOverTheWholeCircle) {
    Sky sky(5);
    MonsterController& monster = sky.AddMonster({0, 0, 0});
    std::array<int, 8> sectors{};
    constexpr int KDraws = 8000;
    for (int i = 0; i < KDraws; ++i) {
        // Each call draws a fresh heading, so thousands can be sampled without running a frame.
        monster.FlyAround({0, 0, 0});
        const Vec2 heading = monster.FlightDirection();
        ASSERT_NEAR(heading.Length(), 1.0f, 1e-5f);
        float angle = Platform::AngleOf(heading);
        // Brings negative angles into the range from 0 to 360: -30 becomes 330, which falls in
        // sector 7. A tiny negative angle can round to exactly 360, which would give index 8; the
        // min below keeps it in the last sector.
        if (angle < 0) angle += 360;
        ++sectors[std::min<std::size_t>(7, static_cast<std::size_t>(angle / 45))];
    }
    // 1000 are expected in each sector with a standard deviation of about 30, so 100 leaves room
    // for chance but not for a lopsided draw. The fixed seed makes the result repeatable.
    for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(sectors[i], KDraws / 8, 100) << "sector " << i;
}

TEST(MonsterControllerTest, ResetPutsItBackAtTheCentreKeepingItsTurnAndHeadingAndFlyAroundKeepsTheClock) {
    Sky sky;
    MonsterController& monster = sky.AddMonster({2, 2, 0});
    monster.FlyAround({2, 2, 0});
    // 1.5 s, half the default interval, so the first heading still holds and the clock is clearly
    // above zero.
    sky.Step(90);
    const float turned = monster.transform().rotation();
    const Vec2 heading = monster.FlightDirection();
    monster.Reset();
    EXPECT_EQ(monster.transform().position(), (Vec3{2, 2, 0}));
    EXPECT_EQ(monster.transform().rotation(), turned);
    EXPECT_EQ(monster.FlightDirection(), heading);

    const float clock = monster.TimeSinceLastChange();
    // Reset moved the monster but left the clock running from where it was, at about 1.5 s.
    ASSERT_GT(clock, 1.4f);
    monster.FlyAround({-3, 0, 0});
    EXPECT_EQ(monster.TimeSinceLastChange(), clock);
    EXPECT_EQ(monster.CenterPoint(), (Vec3{-3, 0, 0}));
    EXPECT_EQ(monster.transform().position(), (Vec3{2, 2, 0})) << "a new centre does not move it";
}

// ---- From the scene file --------------------------------------------------------------------

constexpr const char* KMonsterScene = R"({"objects": [
  {"name": "Monsters", "transform": {"position": [10, 0]}, "children": [
    {"name": "Roamer", "tag": "Enemy", "transform": {"position": [0, 5]},
     "components": [{"type": "MonsterController", "flightSpeed": 3, "flightRadius": 4, "directionChangeInterval": 2},
                    {"type": "MonsterRoamStarter"}, {"type": "Rigidbody2D"},
                    {"type": "Collider2D", "radius": 0.5, "isTrigger": true}]},
    {"name": "Sleeper", "tag": "Enemy", "transform": {"position": [0, -5]},
     "components": [{"type": "MonsterController"}, {"type": "Collider2D", "radius": 0.5, "isTrigger": true}]}]},
  {"name": "Bestiary", "components": [{"type": "MonsterManager",
                                       "monsterList": ["Monsters/Roamer", "Monsters/Sleeper"]}]},
  {"name": "Spare", "components": [{"type": "MonsterManager"}]},
  {"name": "Stray", "components": [{"type": "MonsterRoamStarter"}]}]})";

TEST(MonsterSceneTest, AStarterRoamsTheMonsterAroundWhereItStandsAndTheFirstManagerStays) {
    Platform::LogCapture log;
    Platform::Engine engine;
    Platform::ComponentRegistry registry;
    Quillfen::GameLogic::RegisterGameComponents(registry);
    const Platform::LoadResult loaded = Platform::LoadSceneFromText(engine.scene(), registry, KMonsterScene, "monsters.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error->ToString();

    // The instance is set by loading alone, before any frame. "Bestiary" stands before "Spare" in
    // the scene, so it is the one that stays.
    ASSERT_NE(MonsterManager::Instance, nullptr);
    EXPECT_EQ(&MonsterManager::Instance->gameObject(), engine.scene().Find("Bestiary"));
    EXPECT_EQ(MonsterManager::Instance->Monsters(),
              (std::vector{engine.scene().Find("Monsters/Roamer"), engine.scene().Find("Monsters/Sleeper")}));
    auto* roamer = engine.scene().Find("Monsters/Roamer")->GetComponent<MonsterController>();
    auto* sleeper = engine.scene().Find("Monsters/Sleeper")->GetComponent<MonsterController>();
    EXPECT_EQ(roamer->flightSpeed, 3.0f);
    EXPECT_EQ(roamer->flightRadius, 4.0f);
    EXPECT_EQ(roamer->directionChangeInterval, 2.0f);
    EXPECT_FALSE(roamer->CanFly()) << "nothing roams before its first frame";

    // One frame does several things in order: the starter makes the monster's current place its
    // centre, and the monster then already flies. The spare manager is gone by the end of it.
    engine.Tick(KFrame);
    EXPECT_EQ(engine.scene().Find("Spare"), nullptr) << "the second manager removed itself";
    EXPECT_TRUE(roamer->CanFly());
    // The parent at (10, 0) plus the local (0, 5). Using the local position would have set the
    // centre 10 units off.
    EXPECT_EQ(roamer->CenterPoint(), (Vec3{10, 5, 0})) << "its place in the world, parent included";
    EXPECT_NE(roamer->transform().position(), (Vec3{10, 5, 0})) << "and it flew on that first frame";
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "MonsterRoamStarter on 'Stray' finds no MonsterController to start"));

    for (int i = 0; i < 600; ++i) engine.Tick(KFrame);
    EXPECT_FALSE(sleeper->CanFly());
    EXPECT_EQ(sleeper->transform().position(), (Vec3{10, -5, 0}));
    // The radius is 4; the extra unit allows for the jitter beyond the edge before a random
    // heading leads back in.
    EXPECT_LT(Distance(*roamer), 4.0f + 1.0f);

    engine.scene().Destroy(*engine.scene().Find("Bestiary"));
    engine.Tick(KFrame);
    // The static pointer outlives the scene, so it must be cleared when its manager goes, or it
    // would dangle.
    EXPECT_EQ(MonsterManager::Instance, nullptr);
}

// ---- Against the crow -----------------------------------------------------------------------

class MonsterMeetsCrowTest : public DuskCrowTest::CrowWorld {};

TEST_F(MonsterMeetsCrowTest, ARoamingMonsterThatRunsIntoTheFlyingCrowCostsItOneHealth) {
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(FlyPastTheGrace());
    Platform::SceneObject& object = engine->scene().CreateObject("Hunter");
    object.SetTag("Enemy");
    object.transform().SetPosition({-20, 0, 0});
    object.AddComponent<Platform::Rigidbody2D>();
    auto& collider = object.AddComponent<Platform::Collider2D>();
    collider.SetCircle(0.5f);
    collider.SetTrigger(true);
    auto& monster = object.AddComponent<MonsterController>();
    monster.flightSpeed = 10;
    // With this radius and interval neither rule changes the heading within the test: the monster
    // covers about 7 units in 0.7 s, on a single straight line.
    monster.flightRadius = 100;
    monster.directionChangeInterval = 100;
    monster.FlyAround({-20, 0, 0});
    // Six units ahead on the monster's line; drifting at speed 1 the crow cannot get out of the way
    // before the monster, at 10, closes the gap in about half a second.
    crow->SetPosition(Vec3{-20, 0, 0} + Vec3{monster.FlightDirection() * 6, 0});
    const int health = crow->Health;
    // The monster has covered 3 of the 6 units. Even with the crow drifting towards it the gap is
    // about 2.7, still more than the two radii together, 0.5 and 0.4.
    StepSeconds(0.3f);
    EXPECT_EQ(crow->Health.value(), health) << "still closing in";
    StepSeconds(0.4f);
    // Contact comes after at most 5.1 / 9, about 0.57 s, even if the crow drifts straight away.
    // The circles then overlap over several frames, yet only one health is lost.
    EXPECT_EQ(crow->Health.value(), health - 1);
}

}  // namespace
