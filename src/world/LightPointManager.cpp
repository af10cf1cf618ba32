#include "world/LightPointManager.h"

#include "crow/CrowController.h"
#include "platform/core/Fields.h"
#include "platform/core/Scene.h"
#include "ui/UIManager.h"

namespace Quillfen::GameLogic {

void LightPointManager::Describe(Platform::Fields& fields) {
    GarbageCollectionPool::Describe(fields);
    fields.TemplateReference("LightPointPrefab", data_.LightPointPrefab);
}

void LightPointManager::OnLightCollisionEvent(LightPointController& lightPoint, CrowController& crow) {
    if (UIManager* ui = UIManager::Instance) ui->PlayCollectLightPoint(lightPoint.transform().position());
    Deallocate(&lightPoint);
    crow.OnConsumeLightPoint();
}

}  // namespace Quillfen::GameLogic
