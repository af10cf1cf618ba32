/*
 * Turns the crow's input and rotation into animator parameters and a sprite flip on each update.
 * Without a crow nothing is written; animator and sprite renderer are optional independently of
 * each other.
 */
#include "sandbox/SandboxWingFlap.h"

#include <cmath>

#include "crow/CrowPhysicsSolver.h"
#include "platform/core/Fields.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace Quillfen::Sandbox {

void SandboxWingFlap::Describe(Platform::Fields& fields) {
    fields.Reference("crow", crow);
    fields.Reference("animator", animator);
    fields.Reference("spriteRenderer", spriteRenderer);
    fields.Field("strengthAtFullInput", strengthAtFullInput, Platform::FieldRule::NonNegative);
}

void SandboxWingFlap::Update() {
    if (!crow) return;
    const float input = crow->HasInput() ? crow->inputMagnitude : 0.0f;
    if (animator) {
        animator->SetBool("Flapping", input > 0);
        animator->SetFloat("FlappingStrength", input * strengthAtFullInput);
    }
    // Rotation is in degrees: at 120 the cosine is -0.5, so the sprite flips.
    if (spriteRenderer) spriteRenderer->flipY = Platform::Cos(crow->transform().rotation() * Platform::KDegToRad) < 0;
}

}  // namespace Quillfen::Sandbox
