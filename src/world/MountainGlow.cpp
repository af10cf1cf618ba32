#include "world/MountainGlow.h"

#include <cmath>

#include "platform/base/Math.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"

namespace Quillfen::GameLogic {

void MountainGlow::Describe(Platform::Fields& fields) {
    fields.Reference("mountainLight", mountainLight);
    fields.Reference("glowSprites", glowSprites);
    fields.Field("fullIntensity", fullIntensity, Platform::FieldRule::Positive);
    fields.Field("flicker", flicker, Platform::FieldRule::NonNegative);
    fields.Field("flickerSpeed", flickerSpeed, Platform::FieldRule::NonNegative);
}

void MountainGlow::Start() {
    fullAlpha_.clear();
    for (const Platform::SpriteRenderer* sprite : glowSprites) fullAlpha_.push_back(sprite ? sprite->color.a : 0.0f);
    const Platform::Vec3 at = transform().position();
    phase_ = std::fmod(std::fabs(at.x * 0.37f + at.y * 0.61f), 6.2832f);
    LateUpdate();
}

float MountainGlow::Brightness() const {
    return mountainLight ? Platform::Clamp01(mountainLight->intensity / fullIntensity) : 0.0f;
}

void MountainGlow::LateUpdate() {
    const float brightness = Brightness();
    const float t = Platform::Time::time() * flickerSpeed * 6.2832f + phase_;
    // Unlit, the glow is nothing, and the waves (0 to 1) could only scale that nothing by a positive
    // number while the flicker stays clearly below one: the very same bits, without the sines.
    const bool flickers = brightness != 0 || flicker > 0.99f || !std::isfinite(t);
    // The glow is a function of the light and the clock: a sprite off screen is not worked out.
    const Platform::Camera* camera = Platform::Camera::main();
    for (std::size_t i = 0; i < glowSprites.size(); ++i) {
        if (!glowSprites[i]) continue;
        if (camera && !camera->MayBeSeen(glowSprites[i]->transform().position().xy(), glowSprites[i]->Reach())) continue;
        float alpha = fullAlpha_[i] * brightness;
        if (flickers) {
            // Two slow waves out of step read as a flame's breathing rather than a blink.
            const float u = t + static_cast<float>(i) * 1.7f;
            const float wave = 0.5f + 0.3f * Platform::Sin(u) + 0.2f * Platform::Sin(u * 2.71f + 1.3f);
            alpha *= 1.0f - flicker * wave;
        }
        glowSprites[i]->color.a = alpha;
    }
}

}  // namespace Quillfen::GameLogic
