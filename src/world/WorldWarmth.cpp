/*
 * Blends glows, ranges and the dusk light toward their warm look by a single warmth from 0 to 1.
 * Each LateUpdate counts the active mountains listed by MountainManager, moves the warmth toward
 * their share and has Apply write the colours. Apply starts from the colours that Start captured,
 * so repeated passes do not compound the tint.
 */
#include "world/WorldWarmth.h"

#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Light2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"
#include "world/MountainController.h"
#include "world/MountainManager.h"

namespace Quillfen::GameLogic {

float WorldWarmth::TargetWarmth(int lit, int total) {
    // 3 of 4 gives 0.75; no mountains gives 0 and avoids the division.
    return total > 0 ? Platform::Clamp01(static_cast<float>(lit) / static_cast<float>(total)) : 0.0f;
}

void WorldWarmth::Describe(Platform::Fields& fields) {
    fields.Reference("horizonGlows", horizonGlows);
    fields.Field("horizonAlpha", horizonAlpha, Platform::FieldRule::NonNegative);
    fields.Reference("ranges", ranges);
    fields.Field("warmRanges", warmRanges);
    fields.Reference("duskLight", duskLight);
    fields.Field("warmDusk", warmDusk);
    fields.Field("easeSpeed", easeSpeed, Platform::FieldRule::Positive);
}

void WorldWarmth::Start() {
    rangeColors_.clear();
    // A null range still gets an entry, because Apply pairs the two vectors by index.
    for (const Platform::SpriteRenderer* range : ranges) rangeColors_.push_back(range ? range->color : Platform::Color{});
    if (duskLight) duskColor_ = duskLight->color;
    Apply();
}

float WorldWarmth::Target() const {
    const ::MountainManager* mountains = ::MountainManager::Instance;
    if (!mountains) return 0;
    int lit = 0, total = 0;
    for (const Platform::SceneObject* object : mountains->Mountains()) {
        const MountainController* mountain = object ? object->GetComponent<MountainController>() : nullptr;
        if (!mountain) continue;
        ++total;
        lit += mountain->IsActive() ? 1 : 0;
    }
    return TargetWarmth(lit, total);
}

void WorldWarmth::LateUpdate() {
    const float target = Target();
    // The mountains know their saved state from their first frame: that look holds at once.
    const ::MountainManager* mountains = ::MountainManager::Instance;
    // Until the manager has filled its list the target is 0, so the jump waits for the list. It
    // happens once; later changes ease in.
    if (!started_ && mountains && !mountains->Mountains().empty()) {
        started_ = true;
        warmth_ = target;
        return Apply();
    }
    // At 0.3 per second, a step of 0.25 takes about 0.8 seconds.
    const float next = Platform::MoveTowards(warmth_, target, easeSpeed * Platform::Time::deltaTime());
    if (next == warmth_) return;
    warmth_ = next;
    Apply();
}

void WorldWarmth::Apply() {
    for (Platform::SpriteRenderer* glow : horizonGlows)
        if (glow) glow->color.a = horizonAlpha * warmth_;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        if (!ranges[i]) continue;
        const Platform::Color own = rangeColors_[i];
        // The tint multiplies the range's own colour and keeps its alpha: green 0.6 with a factor
        // of 0.85 ends at 0.51, and stands at 0.555 at half warmth.
        ranges[i]->color = Platform::Lerp(own, Platform::Color{own.r * warmRanges.r, own.g * warmRanges.g,
                                                               own.b * warmRanges.b, own.a}, warmth_);
    }
    if (duskLight) duskLight->color = Platform::Lerp(duskColor_, warmDusk, warmth_);
}

}  // namespace Quillfen::GameLogic
