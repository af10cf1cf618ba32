/*
 * Start arms a single delayed call, which activates the effect's object and launches an endless
 * routine that alternates a random wait with a replay. With the default ranges the first replay
 * comes 110 to 240 seconds after Start.
 */
#include "world/CloudGenerator.h"

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleEffect.h"

void CloudGenerator::Describe(Platform::Fields& fields) {
    fields.Reference("cloudEffect", cloudEffect);
    fields.Field("startMin", startMin, Platform::FieldRule::NonNegative);
    fields.Field("startMax", startMax, Platform::FieldRule::NonNegative);
    fields.Field("waitMin", waitMin, Platform::FieldRule::NonNegative);
    fields.Field("waitMax", waitMax, Platform::FieldRule::NonNegative);
}

void CloudGenerator::Start() {
    // A missing effect only warns: the timer and routine still run, and both uses test the
    // pointer.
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
        // Waiting first keeps a replay from landing right on the activation; the length is drawn
        // anew each round.
        co_await Platform::Wait::Seconds(Platform::Random::Range(waitMin, waitMax));
        if (cloudEffect) cloudEffect->Play();
    }
}
