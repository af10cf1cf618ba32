/*
 * Sizes the pool once at scene start from the limits of the zones, and handles a touched light
 * point while its position can still be read.
 */
#include "world/LightPointManager.h"

#include <algorithm>
#include <vector>

#include "crow/CrowController.h"
#include "platform/core/Fields.h"
#include "platform/core/Scene.h"
#include "ui/UIManager.h"
#include "world/ZoneController.h"

namespace Quillfen::GameLogic {

void LightPointManager::Describe(Platform::Fields& fields) {
    GarbageCollectionPool::Describe(fields);
    fields.TemplateReference("LightPointPrefab", data_.LightPointPrefab);
}

void LightPointManager::Start() {
    // A manager that is not the scene's one instance reserves nothing.
    if (!IsInstance()) return;
    std::vector<ZoneController*> zones;
    for (const Platform::SceneObject* root : gameObject().scene().roots()) root->GetComponentsInChildren(zones, true);
    int most = 0;
    // A negative limit counts as 0: zones of 5, -1 and 3 reserve 8 points, not 7.
    for (const ZoneController* zone : zones) most += std::max(zone->MaxLightPoints, 0);
    Reserve(most);
}

void LightPointManager::OnLightCollisionEvent(LightPointController& lightPoint, CrowController& crow) {
    if (UIManager* ui = UIManager::Instance) ui->PlayCollectLightPoint(lightPoint.transform().position());
    Deallocate(&lightPoint);
    crow.OnConsumeLightPoint();
}

}  // namespace Quillfen::GameLogic
