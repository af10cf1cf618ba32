// Spawn zones: waves up to the zone's limit, the normal draw of the time between waves and its
// guard against a zero, where points fall inside a concave and turned outline, and the same
// points for the same seed.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/time/Clock.h"
#include "world/LightPointFixture.h"

namespace {

using DuskCrowTest::Box;
using DuskCrowTest::LightPointScene;
using DuskCrowTest::LightPointWorld;
using DuskCrowTest::ZoneSetup;
using Platform::Vec2;

// Hands out the given numbers in turn, then repeats the last one; counts the draws.
struct Script {
    std::vector<float> values;
    std::size_t draws = 0;
    float operator()() { return values[std::min(draws++, values.size() - 1)]; }
};

class LightPointZoneTest : public LightPointWorld {
protected:
    std::size_t Live(const std::string& zone) { return At("Zones/" + zone).children().size(); }
    void TakeOne(const std::string& zone) { pool().Deallocate(PointsIn(zone).front()); }
    float Now() const { return Platform::Time::time(); }
};

TEST_F(LightPointZoneTest, AWaveStopsAtTheLimitAndTheNextOneRefillsWhatWasTaken) {
    ASSERT_NO_FATAL_FAILURE(LoadZones({ZoneSetup{"Field", {40, 0}, Box(4, 4), 3, 5, {2, 0}}}));
    EXPECT_EQ(Live("Field"), 3u) << "the first wave on the first frame, cut at the limit";
    EXPECT_EQ(Zone("Field").nextSpawnTime, Now() + 2.0f);
    for (LightPointController* point : PointsIn("Field")) EXPECT_TRUE(point->gameObject().activeInHierarchy());

    TakeOne("Field");
    EXPECT_EQ(Live("Field"), 2u) << "a taken point leaves its zone at once";
    StepSeconds(1.9f);
    EXPECT_EQ(Live("Field"), 2u);
    StepSeconds(0.2f);
    EXPECT_EQ(Live("Field"), 3u) << "the next wave places one, up to the limit";
    EXPECT_EQ(pool().IdleCount(), 0u) << "the taken one came back";
}

TEST_F(LightPointZoneTest, WithTheDefaultsAZonePlacesNothingButKeepsItsWaveTimes) {
    ASSERT_NO_FATAL_FAILURE(LoadZones({ZoneSetup{"Idle", {40, 0}, Box(4, 4), 0, 0, {1, 0}}}));
    for (int wave = 0; wave < 3; ++wave) {
        const float due = Zone("Idle").nextSpawnTime;
        EXPECT_NEAR(due, Now() + 1.0f, 1e-4) << "wave " << wave;
        StepSeconds(1.0f);
        EXPECT_GT(Zone("Idle").nextSpawnTime, due) << "wave " << wave;
    }
    EXPECT_EQ(Live("Idle"), 0u);
}

TEST_F(LightPointZoneTest, AnExtraChildOfTheZoneTakesTheOnlyPlace) {
    nlohmann::json scene = nlohmann::json::parse(LightPointScene({ZoneSetup{"Crowded", {40, 0}, Box(4, 4), 1, 3, {0.5f, 0}}}));
    for (nlohmann::json& object : scene["objects"])
        if (object["name"] == "Zones") object["children"][0]["children"] = {{{"name", "Signpost"}}};
    ASSERT_NO_FATAL_FAILURE(Load(scene.dump()));
    StepSeconds(2.0f);
    EXPECT_EQ(Live("Crowded"), 1u);
    EXPECT_TRUE(PointsIn("Crowded").empty());
}

TEST_F(LightPointZoneTest, TheIntervalIsANormalDrawOfTheMeanAndDeviationAndNeverBelowATenth) {
    ASSERT_NO_FATAL_FAILURE(LoadZones({ZoneSetup{"Field", {40, 0}, Box(4, 4)}}));
    ZoneController& zone = Zone("Field");

    // Box-Muller on known numbers: the first draw sets the size, the second the sign.
    const float u1 = std::exp(-2.0f);  // sqrt(-2 ln u1) = 2
    struct Case {
        float u2, expected;
    };
    for (auto [u2, expected] : {Case{0.0f, 12.0f}, Case{0.5f, 8.0f}, Case{0.25f, 10.0f}}) {
        Script script{{u1, u2}};
        zone.uniformSource = std::ref(script);
        EXPECT_NEAR(zone.SampleNormalDistribution(10, 1), expected, 1e-4) << "u2 = " << u2;
        EXPECT_EQ(script.draws, 2u);
    }

    zone.uniformSource = nullptr;  // the engine's numbers
    double sum = 0, squares = 0;
    constexpr int KDraws = 4000;
    for (int i = 0; i < KDraws; ++i) {
        const double x = zone.SampleNormalDistribution(60, 10);
        sum += x;
        squares += x * x;
    }
    const double mean = sum / KDraws;
    EXPECT_NEAR(mean, 60, 0.6);
    EXPECT_NEAR(std::sqrt(squares / KDraws - mean * mean), 10, 0.5);

    zone.SpawnIntervalGaussianParams = {-5, 0};
    zone.ScheduleNextSpawn();
    EXPECT_EQ(zone.nextSpawnTime, Now() + 0.1f);
}

TEST_F(LightPointZoneTest, AZeroFromTheUniformSourceIsDrawnAgainSoTheZoneNeverStops) {
    ASSERT_NO_FATAL_FAILURE(LoadZones({ZoneSetup{"Field", {40, 0}, Box(4, 4), 1, 1, {1, 0}}}));
    ZoneController& zone = Zone("Field");

    Script script{{0, 0, std::exp(-2.0f), 0}};
    zone.uniformSource = std::ref(script);
    EXPECT_NEAR(zone.SampleNormalDistribution(10, 1), 12, 1e-4);
    EXPECT_EQ(script.draws, 4u) << "two zeros redrawn, then the second number";

    // Every third number is 0, so that every other wave time starts with one (a wave draws two
    // numbers per point and two for its time). Without the redraw such an interval is not a
    // number and no wave would ever come again.
    int draw = 0;
    zone.uniformSource = [&draw] { return (draw++ % 3 == 0) ? 0.0f : 0.5f; };
    zone.ScheduleNextSpawn();
    for (int wave = 0; wave < 4; ++wave) {
        ASSERT_TRUE(std::isfinite(zone.nextSpawnTime)) << "wave " << wave;
        if (!PointsIn("Field").empty()) TakeOne("Field");
        StepSeconds(1.1f);
        EXPECT_EQ(PointsIn("Field").size(), 1u) << "wave " << wave;
    }
}

// A U, 6 wide and 4 high with a 2-wide notch from the top, turned by 30 degrees at (40, 0).
bool InsideTheU(Vec2 world) {
    const Vec2 p = Platform::Rotate(world - Vec2{40, 0}, -30);
    constexpr float e = 1e-3f;
    const bool inBox = p.x >= -e && p.x <= 6 + e && p.y >= -e && p.y <= 4 + e;
    const bool inNotch = p.x > 2 + e && p.x < 4 - e && p.y > 1 + e;
    return inBox && !inNotch;
}

TEST_F(LightPointZoneTest, PointsFallInsideAConcaveTurnedOutlineAndReachAllOfIt) {
    const nlohmann::json u = {{"shape", "Polygon"},
                              {"points", {{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 1}, {2, 1}, {2, 4}, {0, 4}}}};
    ASSERT_NO_FATAL_FAILURE(LoadZones({ZoneSetup{"U", {40, 0}, u, 300, 300, {60, 0}, 30}}));
    const std::vector<LightPointController*> points = PointsIn("U");
    ASSERT_EQ(points.size(), 300u);
    int left = 0, right = 0, base = 0;
    for (LightPointController* point : points) {
        const Vec2 at = point->transform().position().xy();
        ASSERT_TRUE(InsideTheU(at)) << at.x << ", " << at.y;
        const Vec2 local = Platform::Rotate(at - Vec2{40, 0}, -30);
        (local.y < 1 ? base : local.x < 3 ? left : right) += 1;
    }
    // Three parts of equal area: each gets about a third.
    for (int part : {left, right, base}) EXPECT_GT(part, 70);
}

TEST_F(LightPointZoneTest, AfterAHundredMissesThePointIsTheBoxCentreEvenOutsideTheOutline) {
    // A thin ring with a slit: its box is mostly empty and its centre lies in the hole.
    nlohmann::json ring = {{"shape", "Polygon"}, {"points", nlohmann::json::array()}};
    const auto addPoint = [&ring](float radius, int degrees) {
        const float angle = static_cast<float>(degrees) * Platform::KDegToRad;
        ring["points"].push_back({radius * std::cos(angle), radius * std::sin(angle)});
    };
    for (int a = 10; a <= 350; a += 20) addPoint(3.3f, a);
    for (int a = 350; a >= 10; a -= 20) addPoint(3.0f, a);
    ASSERT_NO_FATAL_FAILURE(LoadZones({ZoneSetup{"Ring", {40, 0}, ring}}));
    ZoneController& zone = Zone("Ring");

    Script corner{{0}};  // always the box's lower left corner, outside the ring
    zone.uniformSource = std::ref(corner);
    const Vec2 p = zone.GetRandomPointInCollider2D(*zone.ZoneCollider);
    const Platform::Rect box = zone.ZoneCollider->bounds();
    EXPECT_EQ(p, box.Center());
    EXPECT_FALSE(zone.ZoneCollider->OverlapPoint(p));
    EXPECT_EQ(corner.draws, 200u) << "x and y for each of 100 attempts";

    Script hit{{0.5f, 0.999f}};  // the middle of the top edge: on the ring, found at once
    zone.uniformSource = std::ref(hit);
    const Vec2 q = zone.GetRandomPointInCollider2D(*zone.ZoneCollider);
    EXPECT_TRUE(zone.ZoneCollider->OverlapPoint(q));
    EXPECT_EQ(hit.draws, 2u);
}

// The points a seeded engine places in two zones over a few seconds, with the wave times.
std::vector<float> PlacedWithSeed(std::uint64_t seed) {
    Platform::EngineSettings settings = DuskCrowTest::TestEngineSettings();
    settings.seed = seed;
    Platform::Engine engine(settings);
    Platform::ComponentRegistry registry;
    Quillfen::GameLogic::RegisterGameComponents(registry);
    const auto result = Platform::SceneLoader(registry).LoadFromText(
        engine.scene(),
        LightPointScene({ZoneSetup{"A", {40, 0}, Box(5, 3), 12, 3, {0.5f, 0.2f}},
                         ZoneSetup{"B", {-40, 0}, Box(3, 5), 12, 2, {0.7f, 0.3f}, 45}}),
        "seeded.json");
    EXPECT_TRUE(result.ok());
    std::vector<float> out;
    if (!result.ok()) return out;
    for (int frame = 0; frame < 180; ++frame) engine.Tick(1.0f / 60.0f);
    for (const char* zone : {"Zones/A", "Zones/B"}) {
        Platform::SceneObject* object = engine.scene().Find(zone);
        out.push_back(object->GetComponent<Quillfen::GameLogic::ZoneController>()->nextSpawnTime);
        for (Platform::SceneObject* child : object->children()) {
            out.push_back(child->transform().position().x);
            out.push_back(child->transform().position().y);
        }
    }
    return out;
}

TEST_F(LightPointZoneTest, TheSameSeedPlacesTheSamePointsAtTheSameTimes) {
    const std::vector<float> first = PlacedWithSeed(7);
    EXPECT_GT(first.size(), 20u) << "both zones placed several waves";
    EXPECT_EQ(PlacedWithSeed(7), first);
    EXPECT_NE(PlacedWithSeed(8), first);
}

}  // namespace
