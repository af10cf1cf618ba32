/*
 * Each physics step moves this object one spring step towards the target's position plus an
 * offset, then eases the orthographic view size towards a value that grows with the target's
 * Speed. Start has to build the spring before any step can move the camera. Switching the follow
 * off freezes position and size together but leaves the spring's velocity as it was; ResetSpring
 * clears it.
 */
#include "camera/CameraSpringFollow.h"

#include <algorithm>
#include <string>

#include "camera/CameraFollowTarget.h"
#include "platform/base/Log.h"
#include "platform/core/Fields.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"

namespace Quillfen::GameLogic {

using Platform::Vec3;

void CameraSpringFollow::Describe(Platform::Fields& fields) {
    fields.Reference("target", target);
    fields.Field("springStrength", springStrength);
    fields.Field("damping", damping);
    fields.Field("lowPassFilter", lowPassFilter);
    fields.Field("snapThreshold", snapThreshold);
    fields.Field("offset", offset);
    fields.Reference("cameraComponent", cameraComponent);
    fields.Field("sizeSpeedRatio", sizeSpeedRatio);
    fields.Field("minimumCameraSize", minimumCameraSize);
}

void CameraSpringFollow::Start() {
    springSystem.emplace(springStrength, damping, snapThreshold);
    // Overwrites the offset field with the measured one; without a target here, the field's value
    // stays in use.
    if (target) CalculateOffset();
    if (!cameraComponent) {
        cameraComponent = GetComponent<Platform::Camera>();
        if (!cameraComponent)
            Platform::Log::Error("CameraSpringFollow: no camera component found on scene object \"" +
                                 gameObject().name() + "\"; the view size will not follow the crow's speed");
    }
}

void CameraSpringFollow::FixedUpdate() {
    const CameraFollowTarget* lead = target.get();
    if (!enableFollow || !lead || !springSystem) return;
    const Vec3 goal = lead->transform().position() + offset;
    const float dt = Platform::Time::fixedDeltaTime();
    // Starts from the actual position, so a move made while the follow was off is continued from
    // there.
    transform().SetPosition(springSystem->UpdateWithPosition(transform().position(), goal, dt));
    AdjustCameraSize();
}

void CameraSpringFollow::ResetSpring() {
    if (springSystem) springSystem->ResetVelocity();
}

// Needs a target; Start checks before calling.
void CameraSpringFollow::CalculateOffset() { offset = transform().position() - target.get()->transform().position(); }

void CameraSpringFollow::AdjustCameraSize() {
    const CameraFollowTarget* lead = target.get();
    if (!cameraComponent || !lead) return;
    const float speed = lead->Speed.Length();
    // With the defaults, speed 20 asks for 20 * 0.1 + 5 = 7.
    const float desired = speed * sizeSpeedRatio + minimumCameraSize;
    // Capped at 1 so that a long step lands on the desired size instead of overshooting.
    const float t = Platform::Clamp(Platform::Time::fixedDeltaTime() * lowPassFilter, 0.0f, 1.0f);
    const float current = cameraComponent->orthographicSize;
    const float size = current + (desired - current) * t;
    // A size left below the minimum jumps straight to it instead of easing up.
    cameraComponent->orthographicSize = std::max(size, minimumCameraSize);
}

}  // namespace Quillfen::GameLogic
