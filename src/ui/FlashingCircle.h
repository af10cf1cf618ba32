#pragma once
// Makes a sprite pulse: its alpha rises from minAlpha to maxAlpha over one `duration` and falls
// back over the next, shaped by `curve`. The pulse follows the game clock alone, so every pulsing
// sprite is in step with the others and all of them hold still while the game is paused.
#include "platform/base/Curve.h"
#include "platform/core/Component.h"

namespace Platform {
class SpriteRenderer;
}

namespace Quillfen::UI {

class FlashingCircle : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    void Update() override;

private:
    Platform::Curve curve;                             // pulse shape over the ping-pong value 0..1
    Platform::SpriteRenderer* spriteRenderer = nullptr;
    float duration = 3;                                // seconds of one rise (and of one fall)
    float minAlpha = 0.1f;                             // where the curve gives 0
    float maxAlpha = 0.35f;                            // where the curve gives 1
};

}  // namespace Quillfen::UI
