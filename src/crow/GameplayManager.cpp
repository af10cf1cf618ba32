/*
 * Turns game-level commands into calls on the crow's controller, the mountains, the camera and the
 * clock. It keeps no flight state of its own, only the callback for the final flight. Commands to
 * the crow do nothing when the controller is absent, and position queries then fall back to the
 * origin if their own source is missing.
 */
#include "crow/GameplayManager.h"

#include "crow/CrowController.h"
#include "platform/base/Log.h"
#include "platform/core/Fields.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"
#include "world/MountainController.h"
#include "world/MountainManager.h"

namespace Quillfen::GameLogic {

using Platform::Vec2;
using Platform::Vec3;

void GameplayManager::Describe(Platform::Fields& fields) {
    fields.Reference("crow", crow);
    fields.Reference("crowController", crowController);
}

std::optional<std::string> GameplayManager::CheckScene(Platform::Scene& scene) {
    std::vector<GameplayManager*> play;
    std::vector<MountainController*> mountains;
    for (Platform::SceneObject* root : scene.roots()) {
        root->GetComponentsInChildren(play, true);
        root->GetComponentsInChildren(mountains, true);
    }
    // Only a scene that has a GameplayManager is refused; one without play control passes even
    // with no mountains.
    if (!play.empty() && mountains.empty()) return std::string(MountainManager::KNoMountain);
    return std::nullopt;
}

void GameplayManager::StartPlay() {
    MountainManager* mountains = MountainManager::Instance;
    CrowController* controller = crowController.get();
    if (!controller) return;
    // The crow is placed before the flight starts, at the origin when there is no mountain
    // manager.
    controller->SetPosition(mountains ? mountains->GetDeparturePoint() : Vec3{});
    controller->StartFly();
    controller->ResetHeading();
    if (mountains) mountains->UpdateMountainStatus();
}

void GameplayManager::StartRest() {
    if (CrowController* controller = crowController.get()) controller->StartRest();
}

Vec3 GameplayManager::GetCrowPosition() const {
    const Platform::SceneObject* object = crow.get();
    return object ? object->transform().position() : Vec3{};
}

void GameplayManager::GameEndFly() {
    const Vec3 target = GetWorldPositionOutsideScreen({0, 1}, 30);
    if (!flyEndCallback) flyEndCallback = [] { Platform::Log::Info("Fly end...."); };
    if (CrowController* controller = crowController.get()) controller->StartDocking(target, flyEndCallback);
}

Vec3 GameplayManager::GetWorldPositionOutsideScreen(Vec2 direction, float extraDistance) const {
    const Platform::Camera* camera = Platform::Camera::main();
    if (!camera) return {};
    // On a 1920 by 1080 view, direction (0, 1) gives the centre (960, 540) and the edge point
    // (960, 1080).
    const int width = camera->pixelWidth();
    const int height = camera->pixelHeight();
    // The centre pixel is the truncated half, as the screen counts whole pixels.
    const float hw = static_cast<float>(width / 2);
    const float hh = static_cast<float>(height / 2);
    const float near = camera->nearClipPlane;
    const Vec3 centre = camera->ScreenToWorldPoint({hw, hh, near});
    const Vec3 edge = camera->ScreenToWorldPoint(
        {direction.x * static_cast<float>(width) * 0.5f + hw, direction.y * static_cast<float>(height) * 0.5f + hh, near});
    // The direction is measured between world points, so the extra distance is in world units and
    // follows a rotated camera. The length check avoids dividing by zero when both points
    // coincide.
    const Vec3 d = edge - centre;
    const float length = d.Length();
    const Vec3 u = length > 1e-5f ? d / length : Vec3{};
    return edge + u * extraDistance;
}

void GameplayManager::PauseGame() { Platform::Time::SetTimeScale(0); }

// Sets normal speed whatever the scale was before the pause.
void GameplayManager::ResumeGame() { Platform::Time::SetTimeScale(1); }

}  // namespace Quillfen::GameLogic
