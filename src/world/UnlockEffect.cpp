#include "world/UnlockEffect.h"

#include "platform/Fields.h"
#include "platform/ParticleEffect.h"
#include "platform/Scene.h"

namespace Quillfen::GameLogic {

void UnlockEffect::Describe(Platform::Fields& fields) { fields.Field("lifetime", lifetime, Platform::FieldRule::NonNegative); }

void UnlockEffect::Start() {
    // Particles are emitted where the object is: only now does it stand at the mountain.
    for (const auto& component : gameObject().components())
        if (auto* particles = dynamic_cast<Platform::ParticleEffect*>(component.get())) particles->Play();
    Invoke(&UnlockEffect::Remove, lifetime);
}

void UnlockEffect::Remove() { gameObject().scene().Destroy(gameObject()); }

}  // namespace Quillfen::GameLogic
