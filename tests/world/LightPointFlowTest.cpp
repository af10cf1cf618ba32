// Whole flights over real frames: the crow flies through a zone and takes its points as it
// meets them, and the saved light count follows.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "world/LightPointFixture.h"

namespace {

using DuskCrowTest::Box;
using DuskCrowTest::LightPointWorld;
using DuskCrowTest::ZoneSetup;

class LightPointFlowTest : public LightPointWorld {};

TEST_F(LightPointFlowTest, AFlightThroughAZoneTakesEachPointAsTheCrowReachesItAndSavesTheCount) {
    // A strip on the crow's straight path to the right, thin enough that the crow's circle
    // (0.4) meets every point's (0.3) as it passes.
    ASSERT_NO_FATAL_FAILURE(LoadZones({ZoneSetup{"Strip", {6, 20}, Box(8, 0.6f), 6, 6, {60, 0}}}));
    std::vector<float> xs;
    for (LightPointController* point : PointsIn("Strip")) xs.push_back(point->transform().position().x);
    ASSERT_EQ(xs.size(), 6u);
    std::sort(xs.begin(), xs.end());

    crow->StartFly();
    solver->ResetPhysicsAndSetDirection({1, 0});
    int seenBefore = 0;
    for (int second = 1; second <= 12; ++second) {
        StepSeconds(1.0f);
        const float x = crow->transform().position().x;
        // Taken once the circles touch, and not before.
        const auto reached = std::count_if(xs.begin(), xs.end(), [x](float px) { return px < x + 0.7f - 0.05f; });
        const auto near = std::count_if(xs.begin(), xs.end(), [x](float px) { return px < x + 0.7f + 0.05f; });
        EXPECT_GE(SavedLight(), reached) << "crow at x = " << x;
        EXPECT_LE(SavedLight(), near) << "crow at x = " << x;
        EXPECT_GE(SavedLight(), seenBefore);
        seenBefore = SavedLight();
    }
    EXPECT_GT(crow->transform().position().x, 10.7f) << "the crow passed the whole strip";
    EXPECT_EQ(SavedLight(), 6);
    EXPECT_EQ(engine->prefs().GetInt("current_light_count"), 6);
    EXPECT_TRUE(PointsIn("Strip").empty()) << "the next wave is a minute away";
    EXPECT_EQ(pool().IdleCount(), 6u);

    // Resting, the zone fills again from the pool without building anything.
    crow->StartRest();
    const std::size_t objects = engine->scene().ObjectCount();
    StepSeconds(50.0f);
    EXPECT_EQ(PointsIn("Strip").size(), 6u);
    EXPECT_EQ(pool().IdleCount(), 0u);
    EXPECT_EQ(engine->scene().ObjectCount(), objects);
    EXPECT_EQ(SavedLight(), 6);
}

}  // namespace
