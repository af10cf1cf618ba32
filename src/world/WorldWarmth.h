#pragma once
// The world warms as the player lights it: each lit mountain moves the sky's horizon glow, the
// far ranges and the dusk light one step of the way to the warm look they have with every
// mountain lit, so a player sees from anywhere how much of the world is lit. A new step eases
// in over a few seconds; the look a save starts with is there from the first frame.
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace Platform {
class Light2D;
class SpriteRenderer;
}  // namespace Platform

namespace Quillfen::GameLogic {

class WorldWarmth : public Platform::Component {
public:
    // The share of the way to the warm look for `lit` of `total` mountains lit.
    static float TargetWarmth(int lit, int total);

    void Describe(Platform::Fields& fields) override;
    void Start() override;
    void LateUpdate() override;

    // 0: the dusk as it was before any lighting, 1: every mountain lit.
    float Warmth() const { return warmth_; }

private:
    float Target() const;
    void Apply();

    std::vector<Platform::SpriteRenderer*> horizonGlows;  // fade in with the warmth (alpha at 1: `horizonAlpha`)
    float horizonAlpha = 0.5f;
    std::vector<Platform::SpriteRenderer*> ranges;  // tinted toward `warmRanges`
    Platform::Color warmRanges{1.0f, 0.85f, 0.8f, 1.0f};
    Platform::Light2D* duskLight = nullptr;  // its colour moves toward `warmDusk`
    Platform::Color warmDusk{0.6f, 0.48f, 0.52f, 1.0f};
    float easeSpeed = 0.3f;  // warmth per second while it moves to a new step

    std::vector<Platform::Color> rangeColors_;
    Platform::Color duskColor_{};
    float warmth_ = 0;
    bool started_ = false;
};

}  // namespace Quillfen::GameLogic
