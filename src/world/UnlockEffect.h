#pragma once
// The burst shown where a mountain is lit. It plays its particles on its first frame, once it
// has been put in place (all but the bright bloom under reduced motion), and removes its own
// object after `lifetime` seconds, as nothing else removes it.
#include <vector>

#include "platform/core/Component.h"

namespace Platform {
class ParticleEffect;
}

namespace Quillfen::GameLogic {

class UnlockEffect : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    void Awake() override;
    void Start() override;

private:
    void Remove();

    std::vector<Platform::ParticleEffect*> particles_;  // in and under the object, found once
    float lifetime = 2;  // seconds of game time
    Platform::ParticleEffect* flash = nullptr;  // the bright bloom; left out under reduced motion
};

}  // namespace Quillfen::GameLogic
