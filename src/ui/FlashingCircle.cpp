#include "ui/FlashingCircle.h"

#include <cmath>

#include "platform/base/Math.h"
#include "platform/core/Fields.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"

namespace Quillfen::UI {

void FlashingCircle::Describe(Platform::Fields& fields) {
    fields.Field("curve", curve);
    fields.Reference("spriteRenderer", spriteRenderer);
    fields.Field("duration", duration, Platform::FieldRule::Positive);
    fields.Field("minAlpha", minAlpha);
    fields.Field("maxAlpha", maxAlpha);
}

void FlashingCircle::Update() {
    if (!spriteRenderer) return;
    // The pulse is a function of the clock alone: off screen it is simply not worked out.
    if (const Platform::Camera* camera = Platform::Camera::main();
        camera && !camera->MayBeSeen(spriteRenderer->transform().position().xy(), spriteRenderer->Reach()))
        return;
    const float p = Platform::Time::time() / duration;
    const float r = Platform::Clamp(p - 2 * std::floor(p / 2), 0, 2);
    const float q = 1 - std::fabs(r - 1);  // 0 -> 1 over one duration, back to 0 over the next
    const float a = Platform::Clamp01(curve.Evaluate(q));
    spriteRenderer->color.a = minAlpha + (maxAlpha - minAlpha) * a;
}

}  // namespace Quillfen::UI
