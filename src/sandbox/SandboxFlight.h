#pragma once
// Sandbox only: switches the crow's flight on at the first frame, so the default scene can be
// flown before the play flow exists.
#include "platform/core/Component.h"

namespace Quillfen::GameLogic {
class CrowPhysicsSolver;
}

namespace Quillfen::Sandbox {

class SandboxFlight : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    void Start() override;

    GameLogic::CrowPhysicsSolver* crow = nullptr;
};

}  // namespace Quillfen::Sandbox
