// The flight guide's choice between the next mountain and light on the way to it, and on the
// shipped world that the pointer shows which of the two it leads to.
#include "ui/FlightGuide.h"

#include <vector>

#include "platform/ui/Image.h"
#include "ui/FlowWorld.h"
#include "world/LightPointController.h"

namespace DuskCrowTest {
namespace {

using Quillfen::UI::FlightGuide;
using Aim = FlightGuide::Aim;
using Spot = FlightGuide::LightSpot;

// Runs one table of situations through FlightGuide::Choose with no world loaded, so each row
// depends only on its own arguments. The fixture tests further down then check the same choice in
// the running game, through the pointer's goal and sprite.
TEST(FlightGuideChoiceTest, TheMountainOnceItsLightIsHeldElseTheCheapestLightWorthTheWay) {
    // The crow at the origin, the mountain 300 to the right.
    const Platform::Vec2 crow{0, 0}, mountain{300, 0};
    // `spots` pairs a position with the light found there. `previous` and `spot` are indices into
    // it, with -1 standing for no earlier choice and for the mountain.
    struct Case {
        const char* what;
        int held, need;
        std::vector<Spot> spots;
        int previous;
        Aim aim;
        int spot;
    };
    // Several rows work as pairs that differ in one thing. With 0 of 16 held, the 1-light spot at
    // 20 loses to the 6-light one at (150, 60); with 15 held only 1 is missing, so the same near
    // spot wins. Likewise the previous spot at 100 holds against one at 90, but a previous spot at
    // 200 gives way to one at 40.
    const Case cases[] = {
        {"the light held suffices: the mountain, light beside the crow or not", 16, 16, {{{10, 0}, 8}}, -1, Aim::Mountain, -1},
        {"more than enough", 40, 16, {}, -1, Aim::Mountain, -1},
        {"short and no light anywhere: still the mountain", 0, 16, {{{10, 0}, 0}}, -1, Aim::Mountain, -1},
        {"short: the nearer of two spots on the way", 0, 16, {{{200, 0}, 5}, {{80, 0}, 5}}, -1, Aim::Light, 1},
        {"of two spots as near, the one toward the mountain", 0, 16, {{{-60, 0}, 5}, {{60, 0}, 5}}, -1, Aim::Light, 1},
        {"a spot further on beats a nearer one behind the crow", 0, 16, {{{-50, 0}, 5}, {{90, 0}, 5}}, -1, Aim::Light, 1},
        {"a lone point is passed over for a spot worth the way", 0, 16, {{{20, 0}, 1}, {{150, 60}, 6}}, -1, Aim::Light, 1},
        {"but not when it is all the light still missing", 15, 16, {{{20, 0}, 1}, {{150, 60}, 6}}, -1, Aim::Light, 0},
        {"only lone points: the cheapest of them", 0, 16, {{{120, 0}, 2}, {{40, 30}, 1}}, -1, Aim::Light, 1},
        {"the spot chosen last keeps winning against one a little cheaper", 0, 16, {{{100, 0}, 5}, {{90, 0}, 5}}, 0, Aim::Light, 0},
        {"but not against one much cheaper", 0, 16, {{{200, 0}, 5}, {{40, 0}, 5}}, 0, Aim::Light, 1},
    };
    for (const Case& c : cases) {
        const FlightGuide::Goal goal = FlightGuide::Choose(crow, mountain, c.held, c.need, c.spots, c.previous, {});
        EXPECT_EQ(goal.aim, c.aim) << c.what;
        EXPECT_EQ(goal.spot, c.spot) << c.what;
        // The sign is tested before the cast, since -1 as a size_t would index far past the end.
        // Exact equality fits below because the goal should be one of the input positions,
        // unchanged.
        const Platform::Vec2 expected = c.spot < 0 ? mountain : c.spots[static_cast<std::size_t>(c.spot)].position;
        EXPECT_EQ(goal.position.x, expected.x) << c.what;
        EXPECT_EQ(goal.position.y, expected.y) << c.what;
    }
}

class FlightGuideWorldTest : public FlowWorld {
protected:
    // Guide and image sit on the same object. At gives null for a missing path and the result is
    // dereferenced, so call either accessor only after Boot.
    const FlightGuide& Guide() const { return *At<FlightGuide>("UI/HUD/NextMountainPointer"); }
    const Platform::Image& Arrow() const { return *At<Platform::Image>("UI/HUD/NextMountainPointer"); }
    // Home lit with `light` held, the second mountain next and far out of view.
    void FlyFromHomeHolding(int light) {
        Boot(SavedStore(R"("current_mountain_key": 1, "current_light_count": )" + std::to_string(light),
                        R"("mountain_light_status_key": "1:True", "mountain_discover_status_key": "1:True")"));
        // A fatal failure inside a helper only leaves that helper; the wrapper ends this one too,
        // so no frames run with a crow that never took off.
        ASSERT_NO_FATAL_FAILURE(StartFlightFromHome());
        StepSeconds(0.5f);
    }
};

TEST_F(FlightGuideWorldTest, ShortOfLightThePointerLeadsToALivePointInItsOwnLook) {
    ASSERT_NO_FATAL_FAILURE(FlyFromHomeHolding(0));
    crow->SetPosition({-600, -250, 0});  // west of every light, yet near enough home
    StepSeconds(2);
    EXPECT_GT(GroupAlpha("UI/HUD/NextMountainPointer"), 0.3f) << "the light is out of view";
    const FlightGuide::Goal goal = Guide().Current();
    ASSERT_EQ(goal.aim, Aim::Light);
    // Matching x and y exactly rules out a zone's centre or a point that is inactive. No frame
    // runs between reading the goal and this search, so nothing moves in between.
    bool onALivePoint = false;
    for (const Platform::SceneObject* zone : Object("LightPointZones")->children())
        for (const Platform::SceneObject* point : zone->children())
            onALivePoint |= point->activeInHierarchy() && point->GetComponent<Quillfen::GameLogic::LightPointController>() &&
                            point->transform().position().x == goal.position.x &&
                            point->transform().position().y == goal.position.y;
    EXPECT_TRUE(onALivePoint) << "at a light point the crow can take";
    ASSERT_TRUE(Arrow().sprite);
    // A substring search leaves any folder in the sprite's name out of the check, and neither
    // test's fragment occurs in the other's.
    EXPECT_NE(Arrow().sprite->name.find("light_arrow"), std::string::npos) << Arrow().sprite->name;
}

TEST_F(FlightGuideWorldTest, HoldingTheLightThePointerLeadsToTheMountainAsAChevron) {
    ASSERT_NO_FATAL_FAILURE(FlyFromHomeHolding(999));
    const FlightGuide::Goal goal = Guide().Current();
    ASSERT_EQ(goal.aim, Aim::Mountain);
    // The goal is the mountain's dock, where the crow lands, rather than the mountain object's own
    // position.
    EXPECT_EQ(goal.position.x, Mountain("PineRidge").GetDockPosition().x);
    ASSERT_TRUE(Arrow().sprite);
    EXPECT_NE(Arrow().sprite->name.find("next_mountain_arrow"), std::string::npos) << Arrow().sprite->name;
}

}  // namespace
}  // namespace DuskCrowTest
