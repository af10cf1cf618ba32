#include "world/LightPointController.h"

#include "crow/CrowController.h"
#include "platform/physics2d/Collider2D.h"
#include "world/LightPointManager.h"

namespace Quillfen::GameLogic {

void LightPointController::OnTriggerEnter2D(Platform::Collider2D& other) {
    // The crow's collider sits on the crow's own object; no tag is needed to know it.
    CrowController* crow = other.gameObject().GetComponent<CrowController>();
    if (!crow || !crow->IsFlying()) return;
    if (LightPointManager* manager = LightPointManager::Instance)
        manager->OnLightCollisionEvent(*this, *crow);
}

}  // namespace Quillfen::GameLogic
