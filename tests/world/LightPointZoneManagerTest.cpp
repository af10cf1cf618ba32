// The list of spawn zones under an object: every zone on it and below it, in scene order.
#include "world/LightPointZoneManager.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/Collider2D.h"
#include "world/ZoneController.h"

namespace {

using Quillfen::GameLogic::LightPointZoneManager;
using Quillfen::GameLogic::ZoneController;
using Zones = std::vector<ZoneController*>;

// Builds small object trees by hand, without a scene file. The manager under test is a plain local
// object in each test and is handed the root to search from.
class LightPointZoneManagerTest : public ::testing::Test {
protected:
    // A null parent puts the zone at the top level of the scene. The collider is already there
    // when the ZoneController is added.
    ZoneController& Zone(const std::string& name, Platform::SceneObject* parent) {
        Platform::SceneObject& object = engine.scene().CreateObject(name, parent);
        object.AddComponent<Platform::Collider2D>();
        return object.AddComponent<ZoneController>();
    }

    Platform::LogCapture log;
    Platform::Engine engine;
};

TEST_F(LightPointZoneManagerTest, CollectsTheZonesOnAnObjectAndBelowItHiddenOnesTooAndAppendsOnEachCall) {
    Platform::SceneObject& root = engine.scene().CreateObject("Zones");
    root.AddComponent<Platform::Collider2D>();
    ZoneController& own = root.AddComponent<ZoneController>();
    ZoneController& field = Zone("Field", &root);
    Platform::SceneObject& group = engine.scene().CreateObject("Group", &root);
    ZoneController& hidden = Zone("Hidden", &group);
    // Switching off the group hides the zone below it, which must still be found.
    group.SetActive(false);
    ZoneController& ridge = Zone("Ridge", &root);
    engine.scene().CreateObject("NoZone", &root);
    Zone("Elsewhere", nullptr);

    LightPointZoneManager manager;
    EXPECT_TRUE(manager.zoneList.empty());
    EXPECT_EQ(manager.Zones, nullptr);
    manager.GetAllZones(&root);
    // Depth first, parent before children: "Hidden" comes before "Ridge" because its group was
    // created earlier. "Elsewhere" is missing since it is not below the root, and "NoZone" adds no
    // null entry.
    EXPECT_EQ(manager.zoneList, (Zones{&own, &field, &hidden, &ridge}));
    manager.GetAllZones(&group);
    EXPECT_EQ(manager.zoneList, (Zones{&own, &field, &hidden, &ridge, &hidden})) << "appended, not replaced";
}

TEST_F(LightPointZoneManagerTest, NoObjectLeavesTheListAsItWas) {
    ZoneController& field = Zone("Field", nullptr);
    LightPointZoneManager manager;
    manager.GetAllZones(nullptr);
    EXPECT_TRUE(manager.zoneList.empty());
    manager.GetAllZones(&field.gameObject());
    // Null is tried on a filled list as well, to show that it neither clears nor extends it.
    manager.GetAllZones(nullptr);
    EXPECT_EQ(manager.zoneList, Zones{&field});
}

}  // namespace
