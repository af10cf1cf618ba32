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

// The effect is made at load and shown when its mountain lights: the search is done by then.
void UnlockEffect::Awake() { gameObject().GetComponentsInChildren(particles_); }

void UnlockEffect::Start() {
    // Particles are emitted where the object is: only now does it stand at the mountain.
    const bool calm = DataManager::GetReducedMotion();
    for (Platform::ParticleEffect* particles : particles_)
        if (particles != flash || !calm) particles->Play();
    Invoke(&UnlockEffect::Remove, lifetime);
}

void UnlockEffect::Remove() { gameObject().scene().Destroy(gameObject()); }

}  // namespace Quillfen::GameLogic
