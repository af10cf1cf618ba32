#pragma once
// The crow's small world (see CrowWorldFixture.h) with the light point pool, its template and
// spawn zones of the test's choosing. The crow starts at (0, 20); zones away from it stay
// untouched unless a test flies the crow there.
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "crow/CrowWorldFixture.h"
#include "world/LightPointController.h"
#include "world/LightPointManager.h"
#include "world/ZoneController.h"

namespace DuskCrowTest {

// The light point as the game needs it: a trigger circle and the controller on one object.
inline nlohmann::json LightPointTemplate() {
    return nlohmann::json::parse(R"({"components": [{"type": "Collider2D", "radius": 0.3, "isTrigger": true},
                                                    {"type": "LightPointController"}]})");
}

struct ZoneSetup {
    std::string name;
    Platform::Vec2 position;
    nlohmann::json collider;  // the Collider2D's fields, "type" left out
    int maxLightPoints = 0;
    int eachWave = 0;
    Platform::Vec2 interval{60, 10};  // mean, deviation
    float rotation = 0;
};

inline nlohmann::json ZoneObject(const ZoneSetup& zone) {
    nlohmann::json collider = zone.collider;
    collider["type"] = "Collider2D";
    collider["isTrigger"] = true;
    return {{"name", zone.name},
            {"transform", {{"position", {zone.position.x, zone.position.y}}, {"rotation", zone.rotation}}},
            {"components",
             {collider,
              {{"type", "ZoneController"},
               {"MaxLightPoints", zone.maxLightPoints},
               {"EachWaveSpawnCount", zone.eachWave},
               {"SpawnIntervalGaussianParams", {zone.interval.x, zone.interval.y}}}}}};
}

// The crow's world plus "LightPoints" (the pool) and "Zones" with `zones` under it.
inline std::string LightPointScene(const std::vector<ZoneSetup>& zones,
                                   const nlohmann::json& lightPoint = LightPointTemplate()) {
    nlohmann::json scene = nlohmann::json::parse(WorldScene());
    for (nlohmann::json& object : scene["objects"])
        if (object["name"] == "Audio") object["components"][0]["lightCollectFly"] = "Audio/light_collect_fly";
    scene["objects"].push_back(
        {{"name", "LightPoints"}, {"components", {{{"type", "LightPointManager"}, {"LightPointPrefab", "LightPoint"}}}}});
    nlohmann::json zoneObjects = nlohmann::json::array();
    for (const ZoneSetup& zone : zones) zoneObjects.push_back(ZoneObject(zone));
    scene["objects"].push_back({{"name", "Zones"}, {"children", zoneObjects}});
    scene["templates"]["LightPoint"] = lightPoint;
    return scene.dump();
}

inline nlohmann::json Box(float width, float height) { return {{"shape", "Box"}, {"size", {width, height}}}; }

class LightPointWorld : public CrowWorld {
protected:
    using LightPointController = Quillfen::GameLogic::LightPointController;
    using LightPointManager = Quillfen::GameLogic::LightPointManager;
    using ZoneController = Quillfen::GameLogic::ZoneController;

    LightPointWorld() {
        // The pool's data asset, so that loading it does not warn.
        std::ofstream(TestAssetRoot() + "/data/LightPointData.json") << R"({"MaxLightPoints": 100})";
    }

    void LoadZones(const std::vector<ZoneSetup>& zones) { ASSERT_NO_FATAL_FAILURE(Load(LightPointScene(zones))); }

    LightPointManager& pool() { return *LightPointManager::Instance; }
    Platform::SceneObject& At(const std::string& path) { return *engine->scene().Find(path); }
    ZoneController& Zone(const std::string& name) { return *At("Zones/" + name).GetComponent<ZoneController>(); }
    // The live points of a zone, in child order.
    std::vector<LightPointController*> PointsIn(const std::string& zone) {
        std::vector<LightPointController*> points;
        for (Platform::SceneObject* child : At("Zones/" + zone).children())
            if (auto* point = child->GetComponent<LightPointController>()) points.push_back(point);
        return points;
    }
    int SavedLight() { return engine->prefs().GetInt("current_light_count"); }
};

}  // namespace DuskCrowTest
