// The world as seen once it is lit: where a lit mountain out of view shows its glow at the view's
// edge and how strongly, and on the shipped world that the glows and the warming of the sky,
// the far ranges and the dusk follow the mountains the player has lit.
#include "world/DistantLights.h"

#include "platform/render/Light2D.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/FlowWorld.h"
#include "world/WorldWarmth.h"

namespace DuskCrowTest {
namespace {

using Platform::Vec2;
using Quillfen::GameLogic::DistantLights;
using Quillfen::GameLogic::WorldWarmth;

TEST(DistantLightsPlacementTest, OnTheEdgeTowardTheMountainFullNearFaintFarAndNothingInView) {
    // A view 40 x 20 about the origin; glows pushed to 1.1 times the edge, full 10 beyond the
    // edge, at 0.4 from 500 beyond it.
    const Vec2 half{20, 10};
    struct Case {
        const char* what;
        Vec2 mountain;
        bool shown;
        Vec2 position;
        float strength;
    };
    const Case cases[] = {
        {"in view", {15, -8}, false, {}, 0},
        {"on the edge is still in view", {20, 0}, false, {}, 0},
        {"just out of view: rising", {25, 0}, true, {22, 0}, 0.5f * (1 - 0.6f * 5 / 500)},
        {"right, far: on the right edge, on the line to it", {220, 10}, true, {22, 1}, 1 - 0.6f * 0.4f},
        {"up: the top edge comes first", {10, 110}, true, {1, 11}, 1 - 0.6f * 0.2f},
        {"across the world: the faintest", {-2000, 0}, true, {-22, 0}, 0.4f},
    };
    for (const Case& c : cases) {
        const auto glow = DistantLights::Place({0, 0}, half, c.mountain, 1.1f, 10, 500, 0.4f);
        ASSERT_EQ(glow.has_value(), c.shown) << c.what;
        if (!glow) continue;
        EXPECT_NEAR(glow->position.x, c.position.x, 1e-3f) << c.what;
        EXPECT_NEAR(glow->position.y, c.position.y, 1e-3f) << c.what;
        EXPECT_NEAR(glow->strength, c.strength, 1e-4f) << c.what;
    }
}

class LitWorldTest : public FlowWorld {
protected:
    void BootHomeWithLit(const std::string& lit, int current) {
        Boot(SavedStore(R"("current_mountain_key": )" + std::to_string(current),
                        R"("mountain_light_status_key": ")" + lit + R"(", "mountain_discover_status_key": "1:True")"));
        StepSeconds(0.5f);
    }
    float GlowAlpha(const std::string& mountain) const {
        return At<Platform::SpriteRenderer>("DistantLights/" + mountain)->color.a;
    }
    float Warmth() const { return Find<WorldWarmth>()->Warmth(); }
};

TEST_F(LitWorldTest, ALitMountainOutOfViewGlowsAtTheEdgeTowardItAnUnlitOneDoesNot) {
    BootHomeWithLit("1:True,2:True", 1);  // at home on the first mountain, the second lit, far east
    const Vec2 eye = CameraAt();
    const Vec2 lit = Mountain("PineRidge").GetDockPosition().xy();
    ASSERT_GT(lit.x - eye.x, 100.0f) << "out of view";
    EXPECT_GT(GlowAlpha("PineRidge"), 0.2f);
    const Vec2 glow = At<Platform::SpriteRenderer>("DistantLights/PineRidge")->transform().position().xy();
    EXPECT_NEAR(Platform::AngleOf(glow - eye), Platform::AngleOf(lit - eye), 0.5f) << "on the line to it";
    EXPECT_LT((glow - eye).Length(), 80.0f) << "at the view's edge, not at the mountain";
    EXPECT_EQ(GlowAlpha("StarfallCliff"), 0.0f) << "unlit";
    EXPECT_EQ(GlowAlpha("SunsetPeak"), 0.0f) << "in view: its own glow is seen";
}

TEST_F(LitWorldTest, TheSkyAndTheDuskWarmAStepForEachLitMountainEasingIntoANewStep) {
    BootHomeWithLit("1:True", 1);
    const float oneStep = Warmth();
    EXPECT_NEAR(oneStep, 1.0f / 7, 1e-4f) << "a save's look holds from the start";
    const float horizon = At<Platform::SpriteRenderer>("Backdrop/WarmHorizon")->color.a;
    const Platform::Color dusk = At<Platform::Light2D>("Dusk")->color;

    Mountain("PineRidge").SetStatus(true);  // lit in play
    StepSeconds(0.2f);
    EXPECT_GT(Warmth(), oneStep);
    EXPECT_LT(Warmth(), 2.0f / 7) << "easing in";
    StepSeconds(3);
    EXPECT_NEAR(Warmth(), 2.0f / 7, 1e-4f);
    EXPECT_NEAR(At<Platform::SpriteRenderer>("Backdrop/WarmHorizon")->color.a, horizon * 2, 1e-3f);
    EXPECT_GT(At<Platform::Light2D>("Dusk")->color.r, dusk.r) << "the dusk warms";
    EXPECT_LT(At<Platform::Light2D>("Dusk")->color.b, dusk.b);
}

}  // namespace
}  // namespace DuskCrowTest
