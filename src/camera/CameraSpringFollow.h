#pragma once
// Chases the camera's lead point through a damped spring in the physics step, and widens the
// view with the crow's speed. Sits on the main camera's object; scripted moves switch it off.
#include <optional>

#include "camera/Spring.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Platform {
class Camera;
}

namespace Quillfen::GameLogic {

class CameraFollowTarget;

class CameraSpringFollow : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    void Start() override;
    void FixedUpdate() override;

    void EnableFollow() { enableFollow = true; }
    void DisableFollow() { enableFollow = false; }
    bool IsFollowing() const { return enableFollow; }
    void ResetSpring();
    // Absent until the first frame.
    const Spring* spring() const { return springSystem ? &*springSystem : nullptr; }

    Platform::Handle<CameraFollowTarget> target;
    // These three are read once, when the spring is built on the first frame.
    float springStrength = 10;   // per second squared
    float damping = 5;           // per second
    float snapThreshold = 0.5f;  // world units

    float lowPassFilter = 1;      // per second: how fast the view size follows the speed
    Platform::Vec3 offset{};      // camera minus lead point at the first frame; keeps the camera's depth
    float sizeSpeedRatio = 0.1f;  // view half-height added per world unit per second of speed
    float minimumCameraSize = 5;  // view half-height at rest, and its floor

private:
    void CalculateOffset();
    void AdjustCameraSize();

    std::optional<Spring> springSystem;
    Platform::Camera* cameraComponent = nullptr;  // designer-set; else the camera on this object
    bool enableFollow = true;
};

}  // namespace Quillfen::GameLogic
