#include "world/LightPointController.h"

#include "platform/physics2d/Collider2D.h"
#include "world/LightCollector.h"
#include "world/LightPointManager.h"

namespace Quillfen::GameLogic {

void LightPointController::OnTriggerEnter2D(Platform::Collider2D& other) {
    // The crow's collider sits on the crow's own object; no tag is needed to know it.
    LightCollector* crow = other.gameObject().GetComponent<LightCollector>();
    if (!crow || !crow->CanCollectLight()) return;
    if (LightPointManager* manager = LightPointManager::Instance)
        manager->OnLightCollisionEvent(*this, *crow);
}

}  // namespace Quillfen::GameLogic
