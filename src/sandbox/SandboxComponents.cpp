/*
 * Registers the two sandbox component types with the registry under the names "SandboxFlight" and
 * "SandboxWingFlap", each spelled like its class.
 */
#include "sandbox/SandboxComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "sandbox/SandboxFlight.h"
#include "sandbox/SandboxWingFlap.h"

namespace Quillfen::Sandbox {

void RegisterSandboxComponents(Platform::ComponentRegistry& registry) {
    registry.Register<SandboxFlight>("SandboxFlight");
    registry.Register<SandboxWingFlap>("SandboxWingFlap");
}

}  // namespace Quillfen::Sandbox
