#include "world/CloudGenerator.h"

#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/ParticleEffect.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

void CloudGenerator::Describe(Platform::Fields& fields) {
    fields.Reference("cloudEffect", cloudEffect);
    fields.Field("startMin", startMin, Platform::FieldRule::NonNegative);
    fields.Field("startMax", startMax, Platform::FieldRule::NonNegative);
    fields.Field("waitMin", waitMin, Platform::FieldRule::NonNegative);
    fields.Field("waitMax", waitMax, Platform::FieldRule::NonNegative);
}

void CloudGenerator::Start() {
    if (!cloudEffect) Platform::Log::Warning("CloudGenerator on '" + gameObject().Path() + "' has no cloudEffect: no clouds");
    Invoke(&CloudGenerator::StartGenerateCloud, Platform::Random::Range(startMin, startMax));
}

// Activation shows whatever the effect's own settings show on activation.
void CloudGenerator::StartGenerateCloud() {
    if (cloudEffect) cloudEffect->gameObject().SetActive(true);
    StartRoutine(GenerateCloudEffect());
}

Platform::Routine CloudGenerator::GenerateCloudEffect() {
    for (;;) {
        co_await Platform::Wait::Seconds(Platform::Random::Range(waitMin, waitMax));
        if (cloudEffect) cloudEffect->Play();
    }
}
