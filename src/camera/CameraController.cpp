/*
 * Moves and zooms the camera in two ways. Focusing and zooming run as routines that take one step
 * a frame, with focusCoroutine holding the latest, so each start stops the one before. Framing
 * runs in LateUpdate while framedTarget_ is set: the camera glides towards the point midway
 * between its anchor and the target, then settles near the anchor once the target has stopped.
 * Both focus calls clear the framed target, since framing would write the same position; a zoom
 * out changes only the size and leaves framing on.
 */
#include "camera/CameraController.h"

#include <cmath>

#include "camera/CameraFollowTarget.h"
#include "camera/CameraSpringFollow.h"
#include "platform/core/Fields.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"

namespace Quillfen::GameLogic {

using Platform::Clamp;
using Platform::Clamp01;
using Platform::Time;
using Platform::Vec3;
namespace Wait = Platform::Wait;

void CameraController::Describe(Platform::Fields& fields) {
    fields.Field("focusZoomSize", focusZoomSize);
    fields.Field("zoomSpeed", zoomSpeed);
    fields.Field("moveSpeed", moveSpeed);
    fields.Field("minZoom", minZoom);
    fields.Field("maxZoom", maxZoom);
    fields.Reference("followControl", followControl);
    fields.Field("framingMargin", framingMargin, Platform::FieldRule::NonNegative);
    fields.Field("framingSpeed", framingSpeed, Platform::FieldRule::NonNegative);
    fields.Field("settleDrop", settleDrop);
}

void CameraController::Awake() {
    cam = Platform::Camera::main();
    // A scene without a tagged main camera still gets the camera this object carries.
    if (!cam) cam = GetComponent<Platform::Camera>();
}

CameraFollowTarget* CameraController::FollowTarget() const {
    const CameraSpringFollow* follow = followControl.get();
    return follow ? follow->target.get() : nullptr;
}

void CameraController::FocusObject(Vec3 toPosition) {
    framedTarget_ = nullptr;
    StopRoutine(focusCoroutine);
    focusCoroutine = StartRoutine(SmoothFocus(toPosition));
}

void CameraController::FocusObjectDirectly(Vec3 toPosition) {
    framedTarget_ = nullptr;
    StopRoutine(focusCoroutine);
    focusCoroutine = StartRoutine(SmoothZoomNoPan(toPosition));
}

void CameraController::ZoomOutSmoothly(float targetSize, float duration) {
    StopRoutine(focusCoroutine);
    focusCoroutine = StartRoutine(SmoothZoomOut(targetSize, duration));
}

void CameraController::StopFocus() {
    if (!focusCoroutine) return;
    StopRoutine(focusCoroutine);
    // The emptied handle makes a second call return early.
    focusCoroutine = {};
}

void CameraController::StopFollow() {
    if (CameraSpringFollow* follow = followControl.get()) follow->DisableFollow();
}

void CameraController::StartFollow() {
    if (CameraSpringFollow* follow = followControl.get()) follow->EnableFollow();
}

// Where the camera stands now becomes the anchor for all later framing. The stillness state is
// reset so that an earlier target's rest does not count for this one. The pointer is not owned:
// the target must stay alive until it is replaced or cleared, and null ends the framing.
void CameraController::FrameTarget(const Platform::SceneObject* target) {
    framedTarget_ = target;
    framingAnchor_ = transform().position().xy();
    lastFramedAt_.reset();
    framedStillFor_ = 0;
}

void CameraController::LateUpdate() {
    if (!framedTarget_ || !cam) return;
    const Platform::Vec2 at = framedTarget_->transform().position().xy();
    // Slower than this for a moment and the target has arrived: a guided crow creeps the last
    // bit, and only turns for an instant at the top of an overshoot.
    constexpr float KStillSpeed = 2.0f;  // world units per second
    constexpr float KStillFor = 0.3f;    // seconds
    const float still = KStillSpeed * Time::deltaTime();
    // Squared lengths avoid a square root. At 60 frames a second, a move of up to 2 / 60, about
    // 0.033 units, counts as still; the first frame has no earlier position and counts as moving.
    if (lastFramedAt_ && (at - *lastFramedAt_).SqrLength() <= still * still)
        framedStillFor_ += Time::deltaTime();
    else if (framedStillFor_ < KStillFor)
        framedStillFor_ = 0;
    lastFramedAt_ = at;
    // Movement resets the timer only before it reaches KStillFor, so once stopped, the target
    // counts as stopped until FrameTarget is called again.
    const bool stopped = framedStillFor_ >= KStillFor;
    const Vec3 eye = transform().position();
    // The share of the remaining way covered this frame; the clamp makes a long frame land on the
    // goal instead of passing it.
    const float step = Clamp01(Time::deltaTime() * framingSpeed);
    if (stopped) {
        const Platform::Vec2 settle = framingAnchor_ - Platform::Vec2{0, Size() * settleDrop};
        const Platform::Vec2 eased = eye.xy() + (settle - eye.xy()) * step;
        transform().SetPosition({eased.x, eased.y, eye.z});
        return;
    }
    const Platform::Vec2 middle = (framingAnchor_ + at) * 0.5f;
    const Platform::Vec2 eased = eye.xy() + (middle - eye.xy()) * step;
    const float reachY = Size() * framingMargin;
    const float reachX = reachY * cam->aspect();
    // The limit wins over the easing, so a fast target cannot leave the margin. With a size of 10,
    // a margin of 0.8 and an aspect of 0.5 the reach is 8 up and 4 across: for a target at x = 20,
    // an eased x of 12 becomes 16.
    transform().SetPosition({Clamp(eased.x, at.x - reachX, at.x + reachX), Clamp(eased.y, at.y - reachY, at.y + reachY), eye.z});
}

bool CameraController::IsMoving() const { return gameObject().scene().scheduler().IsRunning(focusCoroutine); }

float CameraController::ClampedFocusSize() const { return Clamp(focusZoomSize, minZoom, maxZoom); }

// Every move keeps the camera's depth.
Vec3 CameraController::GoalAt(Vec3 toPosition) const { return {toPosition.x, toPosition.y, transform().position().z}; }

float CameraController::Size() const { return cam ? cam->orthographicSize : 0.0f; }

void CameraController::SetSize(float size) {
    if (cam) cam->orthographicSize = size;
}

// Each frame covers a share of what is left, so the move slows towards its end. After 2 seconds it
// stops wherever it has got to, without a jump to the goal.
Platform::Routine CameraController::SmoothFocus(Vec3 targetPosition) {
    const Vec3 goal = GoalAt(targetPosition);
    const float clampedFocus = ClampedFocusSize();
    for (float elapsed = 0; elapsed < 2.0f;) {
        const float dt = Time::deltaTime();
        const Vec3 position = transform().position();
        const Vec3 moved = position + (goal - position) * Clamp01(dt * moveSpeed);
        transform().SetPosition(moved);
        const float size = Size() + (clampedFocus - Size()) * Clamp01(dt * zoomSpeed);
        SetSize(size);
        // Aims at the clamped size but ends only on the designer's size: out of bounds, it runs the full time.
        if ((goal - moved).Length() < 0.01f && std::fabs(size - focusZoomSize) < 0.01f) co_return;
        elapsed += dt;
        co_await Wait::NextFrame();
    }
}

Platform::Routine CameraController::SmoothZoomNoPan(Vec3 targetPosition) {
    transform().SetPosition(GoalAt(targetPosition));
    const float clampedFocus = ClampedFocusSize();
    const float start = Size();
    for (float elapsed = 0; elapsed < 2.0f;) {
        // Linear, unlike SmoothFocus: from 10 to 4, the size is 7 after 1 second.
        SetSize(start + (clampedFocus - start) * Clamp01(elapsed / 2.0f));
        elapsed += Time::deltaTime();
        if (std::fabs(Size() - focusZoomSize) < 0.01f) {
            SetSize(focusZoomSize);
            co_return;
        }
        co_await Wait::NextFrame();
    }
    SetSize(focusZoomSize);
}

Platform::Routine CameraController::SmoothZoomOut(float targetSize, float duration) {
    const float start = Size();
    const float target = Clamp(targetSize, minZoom, maxZoom);
    for (float elapsed = 0; elapsed < duration;) {
        SetSize(start + (target - start) * Clamp01(elapsed / duration));
        elapsed += Time::deltaTime();
        co_await Wait::NextFrame();
    }
    // The loop's last step falls short of the full duration, so the exact size is set here. A
    // duration of zero or less skips the loop and lands here at once.
    SetSize(target);
}

}  // namespace Quillfen::GameLogic
