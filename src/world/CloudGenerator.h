#pragma once
// Now and then a bank of cloud drifts through: the effect starts once after a random first
// delay, then replays after long random waits, for as long as the scene lives. All on game
// time, so a paused game stretches the waits.
#include "platform/core/Component.h"

namespace Platform {
class ParticleEffect;
}

class CloudGenerator : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    void Start() override;

    Platform::ParticleEffect* cloudEffect = nullptr;  // its object waits inactive for the first delay
    float startMin = 10;   // seconds, the first delay
    float startMax = 60;
    float waitMin = 100;   // seconds, each later wait
    float waitMax = 180;

private:
    void StartGenerateCloud();
    Platform::Routine GenerateCloudEffect();
};
