/*
 * Calls EnableFlying on the referenced crow in Start; with no crow set, it does nothing.
 */
#include "sandbox/SandboxFlight.h"

#include "crow/CrowPhysicsSolver.h"
#include "platform/core/Fields.h"

namespace Quillfen::Sandbox {

void SandboxFlight::Describe(Platform::Fields& fields) { fields.Reference("crow", crow); }

void SandboxFlight::Start() {
    if (crow) crow->EnableFlying();
}

}  // namespace Quillfen::Sandbox
