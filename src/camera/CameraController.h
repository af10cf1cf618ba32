#pragma once
#include <optional>
// Scripted camera moves outside a flight: the smooth and the direct focus on a point and the
// timed zoom-out of the ending. At most one runs at a time; each is a routine on this object.
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Platform {
class Camera;
class SceneObject;
}  // namespace Platform

namespace Quillfen::GameLogic {

class CameraFollowTarget;
class CameraSpringFollow;

class CameraController : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    void Awake() override;

    Platform::Camera* Cam() const { return cam; }
    CameraFollowTarget* FollowTarget() const;

    // Each stops the running move first; the new move takes its first step inside the call.
    void FocusObject(Platform::Vec3 toPosition);
    void FocusObjectDirectly(Platform::Vec3 toPosition);
    void ZoomOutSmoothly(float targetSize, float duration);
    // The camera stays where the stopped move left it.
    void StopFocus();

    // The focus moves leave the spring follow alone; callers that need a still camera stop it.
    void StopFollow();
    void StartFollow();

    bool IsMoving() const;

    // Frames `target` together with the point the camera stands on now: after each frame's moves
    // the camera eases towards the middle of the two and never lets the target stray further
    // than `framingMargin` of the half-view from the centre. The ending's zoom-out keeps the
    // climbing crow and the mountain it lit in sight. Once the target stops (the crow has reached
    // its point past the old view's top) the camera eases back to just below where it stood and
    // lets the target go out over the top, so the end settles on the lit world rather than on a
    // crow hanging still. A focus move ends it, as does a null target.
    void FrameTarget(const Platform::SceneObject* target);
    const Platform::SceneObject* FramedTarget() const { return framedTarget_; }
    void LateUpdate() override;

private:
    Platform::Routine SmoothFocus(Platform::Vec3 targetPosition);
    Platform::Routine SmoothZoomNoPan(Platform::Vec3 targetPosition);
    Platform::Routine SmoothZoomOut(float targetSize, float duration);
    float ClampedFocusSize() const;
    Platform::Vec3 GoalAt(Platform::Vec3 toPosition) const;
    float Size() const;
    void SetSize(float size);

    Platform::Camera* cam = nullptr;
    float focusZoomSize = 8;  // view half-height the focus moves aim at
    float zoomSpeed = 2;      // per second, size approach of the smooth focus
    float moveSpeed = 5;      // per second, position approach of the smooth focus
    float minZoom = 5;        // bounds of every target size
    float maxZoom = 20;
    Platform::Handle<CameraSpringFollow> followControl;
    Platform::RoutineHandle focusCoroutine;
    float framingMargin = 0.6f;
    float framingSpeed = 1.5f;  // per second, the approach to the middle
    float settleDrop = 0.15f;   // of the half-view: how far below its start the camera settles
    const Platform::SceneObject* framedTarget_ = nullptr;
    Platform::Vec2 framingAnchor_{};
    std::optional<Platform::Vec2> lastFramedAt_;  // where the target was a frame ago
    float framedStillFor_ = 0;                    // seconds; once long enough, it stays settled
};

}  // namespace Quillfen::GameLogic
