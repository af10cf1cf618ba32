#include "world/LightPointManager.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Scene.h"
#include "platform/physics2d/TriggerWorld.h"
#include "world/LightCollector.h"
#include "world/ZoneController.h"

namespace Quillfen::GameLogic {

void LightPointManager::Describe(Platform::Fields& fields) {
    GarbageCollectionPool::Describe(fields);
    fields.TemplateReference("LightPointPrefab", data_.LightPointPrefab);
}

namespace {

// Each zone's limit is bounded, their number only by the scene: counted wide.
std::int64_t MostLightPoints(const Platform::Scene& scene) {
    std::vector<ZoneController*> zones;
    for (const Platform::SceneObject* root : scene.roots()) root->GetComponentsInChildren(zones, true);
    std::int64_t most = 0;
    for (const ZoneController* zone : zones) most += std::max(zone->MaxLightPoints, 0);
    return most;
}

}  // namespace

std::optional<std::string> LightPointManager::CheckScene(Platform::Scene& scene) {
    const std::int64_t most = MostLightPoints(scene);
    if (most <= KMostLightPoints) return std::nullopt;
    return "the light point zones hold up to " + std::to_string(most) + " points at once; a scene may hold at most " +
           std::to_string(KMostLightPoints);
}

void LightPointManager::Start() {
    if (!IsInstance()) return;
    // A template of many objects is set aside for fewer points; past them the pool grows in play.
    const Platform::Template* prefab = Prefab();
    const auto perPoint = static_cast<std::int64_t>(std::max<std::size_t>(prefab ? prefab->ObjectCount() : 1, 1));
    const auto reserved = static_cast<int>(std::min(MostLightPoints(gameObject().scene()), KMostLightPoints / perPoint));
    Reserve(reserved);
    // Their colliders join the trigger world as the zones' first waves place them, a frame after this.
    gameObject().scene().triggers().ExpectStatics(static_cast<std::size_t>(reserved) * static_cast<std::size_t>(perPoint));
}

void LightPointManager::OnLightCollisionEvent(LightPointController& lightPoint, LightCollector& crow) {
    LightPointTaken.Invoke(lightPoint.transform().position());
    Deallocate(&lightPoint);
    crow.OnConsumeLightPoint();
}

}  // namespace Quillfen::GameLogic
