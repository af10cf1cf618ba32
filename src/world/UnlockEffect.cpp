#include "world/UnlockEffect.h"

#include "platform/core/Fields.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleEffect.h"
#include "progress/DataManager.h"

namespace Quillfen::GameLogic {

void UnlockEffect::Describe(Platform::Fields& fields) {
    fields.Field("lifetime", lifetime, Platform::FieldRule::NonNegative);
    fields.Reference("flash", flash);
}

void UnlockEffect::Start() {
    // Particles are emitted where the object is: only now does it stand at the mountain.
    const bool calm = DataManager::GetReducedMotion();
    for (Platform::ParticleEffect* particles : gameObject().GetComponentsInChildren<Platform::ParticleEffect>())
        if (particles != flash || !calm) particles->Play();
    Invoke(&UnlockEffect::Remove, lifetime);
}

void UnlockEffect::Remove() { gameObject().scene().Destroy(gameObject()); }

}  // namespace Quillfen::GameLogic
