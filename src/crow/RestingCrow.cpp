/*
 * Each late update decides whether the crow is at rest on the home screen, places the picture at
 * the current mountain if so, and moves its alpha toward shown or hidden.
 */
#include "crow/RestingCrow.h"

#include "crow/CrowController.h"
#include "platform/base/Math.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"
#include "progress/DataManager.h"
#include "world/MountainManager.h"

namespace Quillfen::GameLogic {

void RestingCrow::Describe(Platform::Fields& fields) {
    fields.Reference("crow", crow);
    fields.Reference("homeScreen", homeScreen);
    fields.Field("offset", offset);
    fields.Field("fadeSpeed", fadeSpeed, Platform::FieldRule::NonNegative);
}

void RestingCrow::Awake() {
    picture_ = GetComponent<Platform::SpriteRenderer>();
    // Starts invisible, so the first appearance is a fade as well.
    if (picture_) picture_->color.a = 0;
}

void RestingCrow::LateUpdate() {
    if (!picture_) return;
    const Platform::SceneObject* home = homeScreen.get();
    const CrowController* flier = crow.get();
    // A missing crow counts as not flying, while a missing home screen keeps the picture hidden.
    const bool resting = home && home->activeInHierarchy() && !(flier && flier->IsFlying()) && MountainManager::Instance;
    if (resting) {
        const Platform::Vec3 dock = MountainManager::Instance->GetMountainDockPosition(DataManager::GetCurrentMountain());
        // Moved only while resting, so the picture fades out where it last sat.
        transform().SetPosition({dock.x + offset.x, dock.y + offset.y, dock.z});
    }
    const float wanted = resting ? 1.0f : 0.0f;
    const float step = fadeSpeed * Platform::Time::deltaTime();
    // At the default speed of 2, a full fade takes half a second.
    picture_->color.a = Platform::MoveTowards(picture_->color.a, wanted, step);
}

}  // namespace Quillfen::GameLogic
