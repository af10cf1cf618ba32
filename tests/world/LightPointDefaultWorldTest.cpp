// The light points of the world as it ships: its zones fill on the first frame from the light
// point template, and a returning player's flight through one takes points, saves them and
// shows them on the HUD's counter once the collect icons land.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "crow/CrowController.h"
#include "crow/CrowPhysicsSolver.h"
#include "game/GameComponents.h"
#include "platform/RecordingEngine.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/ui/Text.h"
#include "ui/GameHud.h"
#include "ui/UIManager.h"
#include "world/LightPointController.h"
#include "world/LightPointManager.h"
#include "world/MountainManager.h"
#include "world/ZoneController.h"

namespace {

using Quillfen::GameLogic::CrowController;
using Quillfen::GameLogic::LightPointController;
using Quillfen::GameLogic::LightPointManager;
using Quillfen::GameLogic::ZoneController;

// Boots the shipped world file, ticks it frame by frame and reads the outcome from the zones'
// children, the point pool, the saved counts and the HUD. Each test calls Boot first, because the
// lookups after it dereference what they find in the loaded scene. The flight test then goes from
// home screen to flight, puts the crow just before a point, and compares three records of what it
// took: points gone from the zone, points idle in the pool, and the saved count.
class LightPointDefaultWorldTest : public ::testing::Test, protected DuskCrowTest::RecordingEngine {
protected:
    LightPointDefaultWorldTest() {
        Quillfen::GameLogic::RegisterGameComponents(registry);
        loader.AddValidator(&MountainManager::CheckScene);
        Start(GameAssets(), R"({"ints": {"user_login_key": 1}})");  // a returning player with no light yet
    }

    // A fatal assertion in a helper ends only the helper, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well. The single tick is what lets the zones
    // place their first wave.
    void Boot() {
        ASSERT_TRUE(LoadFile(std::string(DUSKCROW_ASSET_DIR) + "/scenes/world.json"));
        engine->Tick(dt);
    }

    std::vector<ZoneController*> Zones() {
        return engine->scene().Find("LightPointZones")->GetComponentsInChildren<ZoneController>();
    }
    // Looks at direct children only and skips those without the controller. A taken point leaves
    // its zone at once, so the size of this list falls by one for each point taken.
    static std::vector<LightPointController*> PointsOf(const ZoneController& zone) {
        std::vector<LightPointController*> points;
        for (Platform::SceneObject* child : zone.gameObject().children())
            if (auto* point = child->GetComponent<LightPointController>()) points.push_back(point);
        return points;
    }
};

TEST_F(LightPointDefaultWorldTest, EveryZoneHoldsItsFirstWaveInsideItsOutline) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_NE(LightPointManager::Instance, nullptr);
    ASSERT_NE(LightPointManager::Instance->data().LightPointPrefab, nullptr);
    EXPECT_EQ(LightPointManager::Instance->data().LightPointPrefab->name(), "LightPoint");

    const std::vector<ZoneController*> zones = Zones();
    // Keeps the loop below from passing on a world that has no zones to check.
    ASSERT_GE(zones.size(), 3u);
    for (ZoneController* zone : zones) {
        const std::vector<LightPointController*> points = PointsOf(*zone);
        // A wave is cut at the zone's limit: 5 per wave with a limit of 3 leaves 3 points.
        EXPECT_EQ(static_cast<int>(points.size()), std::min(zone->EachWaveSpawnCount, zone->MaxLightPoints))
            << zone->gameObject().name();
        for (LightPointController* point : points) {
            EXPECT_TRUE(zone->ZoneCollider->OverlapPoint(point->transform().position().xy())) << zone->gameObject().name();
            const auto* trigger = point->GetComponent<Platform::Collider2D>();
            ASSERT_NE(trigger, nullptr);
            EXPECT_TRUE(trigger->isTrigger());
        }
    }
    for (const Platform::LogLine& line : log.Lines())
        EXPECT_NE(line.level, Platform::LogLevel::Error) << line.text;
}

TEST_F(LightPointDefaultWorldTest, AFlightThroughTheFirstRouteSavesItsPointsAndTheCounterFollowsTheIcons) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    Quillfen::GameLogic::UIManager& ui = *Quillfen::GameLogic::UIManager::Instance;
    StepSeconds(0.5f);  // the home screen of a returning player
    ui.StartGame();
    const Quillfen::UI::GameHud& hud = *engine->scene().FindComponent<Quillfen::UI::GameHud>();
    auto* crow = engine->scene().FindComponent<CrowController>();
    auto* solver = engine->scene().FindComponent<Quillfen::GameLogic::CrowPhysicsSolver>();
    // Waits at most 120 frames for the flight to begin, so a start that never comes fails the
    // assertion below instead of hanging.
    for (int i = 0; i < 120 && !crow->IsFlying(); ++i) engine->Tick(dt);
    ASSERT_TRUE(crow->IsFlying());

    // Aim the crow through the westernmost point of the first route's zone.
    const ZoneController& road = *engine->scene().Find("LightPointZones/Route1a")->GetComponent<ZoneController>();
    std::vector<LightPointController*> points = PointsOf(road);
    ASSERT_FALSE(points.empty());
    const LightPointController* west = *std::min_element(points.begin(), points.end(), [](auto* a, auto* b) {
        return a->transform().position().x < b->transform().position().x;
    });
    // Same height as the point and 1.5 to its left: a point at x = 10 puts the crow at 8.5, so
    // flying right leads it straight through.
    const Platform::Vec3 start = west->transform().position() - Platform::Vec3{1.5f, 0, 0};
    crow->SetPosition(start);
    solver->ResetPhysicsAndSetDirection({1, 0});
    const std::size_t before = points.size();
    const std::string shownBefore = hud.lightCountText()->text();
    StepSeconds(1.5f);

    crow->StartRest();  // takes nothing more
    // Right only while no new wave arrives in the flight: with 6 before and 4 left it gives 2, but
    // a fresh point would hide a taken one.
    const int taken = static_cast<int>(before - PointsOf(road).size());
    ASSERT_GE(taken, 1) << "the point on the crow's line at least";
    EXPECT_EQ(engine->prefs().GetInt("current_light_count"), taken);
    // Nothing was idle before the flight, so each idle point is one the crow took and the pool
    // kept for reuse.
    EXPECT_EQ(LightPointManager::Instance->IdleCount(), static_cast<std::size_t>(taken));
    EXPECT_EQ(hud.lightCountText()->text(), shownBefore) << "the icons are still on their way";
    StepSeconds(2.5f);
    EXPECT_EQ(hud.lightCountText()->text(), std::to_string(engine->prefs().GetInt("current_light_count")));
}

}  // namespace
