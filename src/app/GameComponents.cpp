/*
 * Fills a component registry with the platform's types first, then the game's crow, camera and
 * sandbox ones, each under a string name.
 */
#include "app/GameComponents.h"

#include "app/SandboxFlight.h"
#include "app/SandboxWingFlap.h"
#include "camera/CameraController.h"
#include "camera/CameraFollowTarget.h"
#include "camera/CameraSpringFollow.h"
#include "crow/CrowPhysicsSolver.h"
#include "platform/ComponentRegistry.h"

namespace Quillfen::App {

void RegisterGameComponents(Platform::ComponentRegistry& registry) {
    using namespace Quillfen::GameLogic;
    Platform::RegisterPlatformComponents(registry);
    // The string is the name a scene file uses for the type, so renaming one cuts off the scenes
    // that hold it.
    registry.Register<CrowPhysicsSolver>("CrowPhysicsSolver");
    registry.Register<CameraFollowTarget>("CameraFollowTarget");
    registry.Register<CameraSpringFollow>("CameraSpringFollow");
    registry.Register<CameraController>("CameraController");
    registry.Register<App::SandboxFlight>("SandboxFlight");
    registry.Register<App::SandboxWingFlap>("SandboxWingFlap");
}

}  // namespace Quillfen::App
