/*
 * Gathers zones into a list that is not cleared first, so repeated calls add up.
 */
#include "world/LightPointZoneManager.h"

#include "platform/core/SceneObject.h"
#include "world/ZoneController.h"

namespace Quillfen::GameLogic {

void LightPointZoneManager::GetAllZones(Platform::SceneObject* obj) {
    if (!obj) return;
    obj->GetComponentsInChildren(zoneList, true);
}

}  // namespace Quillfen::GameLogic
