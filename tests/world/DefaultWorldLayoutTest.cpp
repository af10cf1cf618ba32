// The rules the shipped world's layout keeps, whatever its numbers: every mountain where the map
// shows it, needs that rise from a free first mountain, a discovery met before each dock, no
// flight that starts inside a dock, routes between neighbours that pass light and no other
// mountain's dock, and from every lit mountain a flight can start from, light in sight all the
// way to the next mountain but for short stretches.
#include "ui/FlowWorld.h"

#include <cmath>

#include "platform/physics2d/Collider2D.h"
#include "ui/UIMapper.h"
#include "world/ZoneController.h"

namespace DuskCrowTest {
namespace {

using Quillfen::GameLogic::MountainController;
using Quillfen::GameLogic::ZoneController;

// Boots the shipped world anew for each test and measures its layout with the live colliders.
// SetUp gathers the mountains in MountainManager's order, and the tests read that order as the
// player's path: index 0 is the first mountain and i + 1 is the goal after i. The crow's own
// radius is the yardstick for rim checks, dock margins and route steps, so the rules still hold
// when the crow or the map is resized.
class DefaultWorldLayoutTest : public FlowWorld {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Boot());
        for (Platform::SceneObject* object : MountainManager::Instance->Mountains())
            mountains.push_back(object->GetComponent<MountainController>());
        // With a single mountain the loops over neighbours would run zero times and pass without
        // checking anything.
        ASSERT_GE(mountains.size(), 2u);
        crowRadius = crow->GetComponent<Platform::Collider2D>()->radius();
    }
    // Only direct children are searched, and the first with the tag wins. The mountain's own
    // collider is returned after a miss just to give the reference something to bind to; the test
    // has already failed by then.
    static const Platform::Collider2D& Area(const MountainController& mountain, const char* tag) {
        for (Platform::SceneObject* child : mountain.gameObject().children())
            if (child->CompareTag(tag)) return *child->GetComponent<Platform::Collider2D>();
        ADD_FAILURE() << mountain.gameObject().name() << " has no " << tag;
        return *mountain.gameObject().GetComponent<Platform::Collider2D>();
    }
    // The crow's circle at p, by its centre and eight points of its rim.
    bool CrowTouches(const Platform::Collider2D& area, Platform::Vec2 p) const {
        // The centre catches an area smaller than the crow's circle, which the rim points could
        // all miss; the rim, sampled every 45 degrees, catches a crow whose centre is still
        // outside.
        if (area.OverlapPoint(p)) return true;
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * Platform::KPi / 4;
            if (area.OverlapPoint(p + Platform::Vec2{std::cos(a), std::sin(a)} * crowRadius)) return true;
        }
        return false;
    }
    static std::string Name(const MountainController& m) { return m.gameObject().name(); }

    std::vector<MountainController*> mountains;
    float crowRadius = 0;
};

TEST_F(DefaultWorldLayoutTest, EveryMountainIsInsideTheMapAndTheNeedsRiseFromNothing) {
    const Platform::Rect map{Quillfen::UI::UIMapper::KMapMin, Quillfen::UI::UIMapper::KMapMax};
    for (const MountainController* m : mountains) {
        EXPECT_TRUE(map.Contains(m->transform().position().xy())) << Name(*m);
        EXPECT_TRUE(map.Contains(m->GetDeparturePoint().xy())) << Name(*m);
    }
    EXPECT_EQ(mountains.front()->GetLightNeeded(), 0) << "the first mountain is lit by docking at it";
    // The rise is strict: needs of 0, 5, 5 would fail at the third mountain.
    for (std::size_t i = 1; i < mountains.size(); ++i)
        EXPECT_GT(mountains[i]->GetLightNeeded(), mountains[i - 1]->GetLightNeeded()) << Name(*mountains[i]);
}

TEST_F(DefaultWorldLayoutTest, TheDiscoveryCoversEachDockAndNoFlightStartsInADock) {
    for (const MountainController* m : mountains) {
        const Platform::Rect dock = Area(*m, "MountainDock").bounds();
        const Platform::Collider2D& discovery = Area(*m, "MountainDiscover");
        // Wider than the dock by a crow on every side, so it is always entered first.
        const Platform::Vec2 pad{crowRadius * 2, crowRadius * 2};
        // With a radius of 0.5 the pad is 1, so a dock from (0, 0) to (4, 2) is tested at (-1,
        // -1), (5, 3), (-1, 3) and (5, -1).
        for (Platform::Vec2 corner : {dock.min - pad, dock.max + pad, Platform::Vec2{dock.min.x - pad.x, dock.max.y + pad.y},
                                      Platform::Vec2{dock.max.x + pad.x, dock.min.y - pad.y}})
            EXPECT_TRUE(discovery.OverlapPoint(corner)) << Name(*m);
        // The mountain itself is among the others here, so its departure point must also clear its
        // own dock.
        for (const MountainController* other : mountains)
            EXPECT_FALSE(CrowTouches(Area(*other, "MountainDock"), m->GetDeparturePoint().xy()))
                << "a flight from " << Name(*m) << " starts in the dock of " << Name(*other);
    }
}

TEST_F(DefaultWorldLayoutTest, EachRouteToTheNextMountainPassesLightAndNoOtherDock) {
    const std::vector<ZoneController*> zones = Object("LightPointZones")->GetComponentsInChildren<ZoneController>();
    for (std::size_t i = 0; i + 1 < mountains.size(); ++i) {
        const Platform::Vec2 from = mountains[i]->GetDeparturePoint().xy();
        const Platform::Vec2 to = mountains[i + 1]->GetDockPosition().xy();
        const std::string route = Name(*mountains[i]) + " to " + Name(*mountains[i + 1]);
        bool light = false;
        // Samples lie about one radius apart: a route of 10.3 with a radius of 0.4 gives 25 steps
        // of 0.412. The loop includes both ends.
        const int steps = static_cast<int>((to - from).Length() / crowRadius);
        for (int s = 0; s <= steps; ++s) {
            const Platform::Vec2 p = from + (to - from) * (static_cast<float>(s) / static_cast<float>(steps));
            // One sample whose centre lies in any zone is enough for the whole route.
            for (const ZoneController* zone : zones) light = light || zone->ZoneCollider->OverlapPoint(p);
            for (std::size_t j = 0; j < mountains.size(); ++j) {
                // The goal's dock is left out because the route ends there; the dock of the
                // mountain just left is still checked.
                if (j == i + 1) continue;
                EXPECT_FALSE(CrowTouches(Area(*mountains[j], "MountainDock"), p)) << route << " crosses " << Name(*mountains[j]);
            }
        }
        EXPECT_TRUE(light) << route << " has no light on the way";
    }
}

// A flight toward the next mountain starts from the one lit last, or, for a player who went home
// to rest or fell on the way, from the lit mountain nearest to the goal. Along both ways, light
// must come into sight (a zone within the view's half height of the straight way) at least every
// KGap units.
TEST_F(DefaultWorldLayoutTest, FromTheLitMountainsALegStartsAtTheWayToTheNextHasLightInSight) {
    constexpr float KSight = 18;  // world units: the view's half height on every screen shape
    constexpr float KGap = 150;   // world units flown at most without light in sight
    const std::vector<ZoneController*> zones = Object("LightPointZones")->GetComponentsInChildren<ZoneController>();
    // The disc of sight around a point, sampled every 3 units.
    std::vector<Platform::Vec2> disc;
    for (float x = -KSight; x <= KSight; x += 3)
        for (float y = -KSight; y <= KSight; y += 3)
            if (x * x + y * y <= KSight * KSight) disc.push_back({x, y});
    auto lightInSight = [&](Platform::Vec2 p) {
        for (const ZoneController* zone : zones)
            for (Platform::Vec2 d : disc)
                if (zone->ZoneCollider->OverlapPoint(p + d)) return true;
        return false;
    };
    auto longestDark = [&](Platform::Vec2 from, Platform::Vec2 to) {
        const float length = (to - from).Length();
        float dark = 0, longest = 0;
        for (float flown = 0; flown <= length; flown += 2) {
            dark = lightInSight(from + (to - from) * (flown / length)) ? 0 : dark + 2;
            longest = std::max(longest, dark);
        }
        return longest;
    };
    for (std::size_t next = 1; next < mountains.size(); ++next) {
        const Platform::Vec2 goal = mountains[next]->GetDockPosition().xy();
        std::size_t nearest = 0;
        for (std::size_t lit = 0; lit < next; ++lit)
            if ((mountains[lit]->GetDockPosition().xy() - goal).Length() <
                (mountains[nearest]->GetDockPosition().xy() - goal).Length())
                nearest = lit;
        for (std::size_t start : {next - 1, nearest})
            EXPECT_LE(longestDark(mountains[start]->GetDeparturePoint().xy(), goal), KGap)
                << Name(*mountains[start]) << " to " << Name(*mountains[next]);
    }
}

}  // namespace
}  // namespace DuskCrowTest
