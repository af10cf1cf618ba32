#pragma once
// Sandbox only, until the crow's state machine drives its animator: beats the wings while the
// joystick thrusts ("Flapping", and "FlappingStrength" from the joystick's magnitude) and keeps
// the crow's picture upright when it flies to the left.
#include "platform/core/Component.h"

namespace Platform {
class Animator;
class SpriteRenderer;
}  // namespace Platform

namespace Quillfen::GameLogic {
class CrowPhysicsSolver;
}

namespace Quillfen::Sandbox {

class SandboxWingFlap : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    void Update() override;

    GameLogic::CrowPhysicsSolver* crow = nullptr;
    Platform::Animator* animator = nullptr;
    Platform::SpriteRenderer* spriteRenderer = nullptr;
    float strengthAtFullInput = 2;  // FlappingStrength when the joystick is pushed all the way
};

}  // namespace Quillfen::Sandbox
