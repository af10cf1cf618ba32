#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Math.h"
#include "platform/core/Fields.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"

namespace Platform {
namespace {

template <class List>
auto* FindParameter(List& list, std::string_view name) {
    // The returned pointer goes into the vector, so a later push_back on that list may invalidate
    // it.
    for (auto& parameter : list)
        if (parameter.name == name) return &parameter;
    // The cast gives both returns the same pointer type, const for a const list; front() is not
    // evaluated, so an empty list is fine.
    return static_cast<decltype(&list.front())>(nullptr);
}

}  // namespace

void Animator::Describe(Fields& fields) {
    fields.Field("idleFrames", idleFrames);
    fields.Field("activeFrames", activeFrames);
    fields.Field("framesPerSecond", framesPerSecond, FieldRule::NonNegative);
    fields.Field("activeWhen", activeWhen);
    fields.Field("speedParameter", speedParameter);
    fields.Field("minimumSpeed", minimumSpeed, FieldRule::NonNegative);
    fields.Field("variantWhen", variantWhen);
    fields.Field("variantIdleFrames", variantIdleFrames);
    fields.Field("variantActiveFrames", variantActiveFrames);
    fields.Field("poseAngle", poseAngle, FieldRule::NonNegative);
    fields.Field("poseIdleFrames", poseIdleFrames);
    fields.Field("poseActiveFrames", poseActiveFrames);
    fields.Field("keepUpright", keepUpright);
}

void Animator::Awake() {
    renderer_ = GetComponent<SpriteRenderer>();
    // The parameters it reads are kept from the start, at what they read now: the first set of
    // one in play (a wing that tires) then allocates nothing.
    if (!activeWhen.empty()) SetBool(activeWhen, GetBool(activeWhen));
    if (!variantWhen.empty()) SetBool(variantWhen, GetBool(variantWhen));
    if (!speedParameter.empty()) SetFloat(speedParameter, GetFloat(speedParameter));
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto* parameter = FindParameter(bools_, name)) {
        parameter->value = value;
        return;
    }
    bools_.push_back({std::string(name), value});
}

bool Animator::GetBool(std::string_view name) const {
    const auto* parameter = FindParameter(bools_, name);
    return parameter && parameter->value;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (auto* parameter = FindParameter(floats_, name)) {
        parameter->value = value;
        return;
    }
    floats_.push_back({std::string(name), value});
}

float Animator::GetFloat(std::string_view name) const {
    const auto* parameter = FindParameter(floats_, name);
    return parameter ? parameter->value : 0.0f;
}

const std::vector<SpriteHandle>& Animator::Idle() const {
    if (posing_ && !poseIdleFrames.empty()) return poseIdleFrames;
    return variant_ && !variantIdleFrames.empty() ? variantIdleFrames : idleFrames;
}

const std::vector<SpriteHandle>& Animator::Active() const {
    if (posing_ && !poseActiveFrames.empty()) return poseActiveFrames;
    return variant_ && !variantActiveFrames.empty() ? variantActiveFrames : activeFrames;
}

// Comes back empty only when both sequences are empty.
const std::vector<SpriteHandle>& Animator::Shown() const {
    if (active_) return Active().empty() ? Idle() : Active();
    return Idle().empty() ? Active() : Idle();
}

// A pose is left a little further from vertical than it is taken, so a heading that wavers
// about the edge does not flicker between the two pictures.
constexpr float KPoseLeaveMargin = 8.0f;

void Animator::FollowHeading() {
    if (poseAngle <= 0 && !keepUpright) return;
    const float radians = transform().rotation() * KDegToRad;
    const float across = std::abs(std::cos(radians)), along = std::abs(std::sin(radians));
    const float fromVertical = std::atan2(across, along) / KDegToRad;
    posing_ = poseAngle > 0 && fromVertical < poseAngle + (posing_ ? KPoseLeaveMargin : 0.0f);
    // Mirrored only past vertical: there the pose, if any, hides the moment it turns over.
    if (keepUpright && renderer_) renderer_->flipY = std::cos(radians) < 0;
}

void Animator::Update() {
    const bool active = !activeWhen.empty() && GetBool(activeWhen);
    variant_ = !variantWhen.empty() && GetBool(variantWhen);
    FollowHeading();
    if (!started_ || active != active_) {
        started_ = true;
        active_ = active;
        phase_ = 0;
    } else {
        float speed = 1;
        if (active_ && !speedParameter.empty()) speed = std::max(minimumSpeed, GetFloat(speedParameter));
        phase_ += Time::deltaTime() * framesPerSecond * speed;
        if (!std::isfinite(phase_)) phase_ = 0;  // a scene's 1e38 frames a second stands still
    }
    const std::vector<SpriteHandle>& frames = Shown();
    // An idle set that falls back to the active frames stands on the first one.
    const bool still = !active_ && Idle().empty();
    if (frames.empty()) return;
    const float count = static_cast<float>(frames.size());
    phase_ = std::fmod(phase_, count);
    frame_ = still ? 0 : std::clamp(static_cast<int>(phase_), 0, static_cast<int>(frames.size()) - 1);
    if (renderer_ && renderer_->sprite != frames[static_cast<std::size_t>(frame_)])
        renderer_->sprite = frames[static_cast<std::size_t>(frame_)];
}

}  // namespace Platform
