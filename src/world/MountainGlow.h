#pragma once
// Lets a mountain's lanterns, fires and halo follow its light: they fade in with the light as it
// comes on and flicker gently while it burns; while the mountain is dark they stay hidden and
// still. Each sprite's own alpha in the scene is its alpha at full light.
#include <vector>

#include "platform/core/Component.h"

namespace Platform {
class Light2D;
class SpriteRenderer;
}  // namespace Platform

namespace Quillfen::GameLogic {

class MountainGlow : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    void Start() override;
    void LateUpdate() override;  // after the light's own fade has stepped

    Platform::Light2D* mountainLight = nullptr;
    std::vector<Platform::SpriteRenderer*> glowSprites;
    float fullIntensity = 0.5f;  // the light's intensity when on
    float flicker = 0.12f;       // share of the alpha a flicker takes away at most
    float flickerSpeed = 1.3f;   // flickers per second, roughly

    // 0 while the light is off, 1 at full light.
    float Brightness() const;

private:
    std::vector<float> fullAlpha_;
    float phase_ = 0;  // keeps neighbouring mountains from flickering in step
};

}  // namespace Quillfen::GameLogic
