#pragma once
// The crow's flight: a small rigid body in the plane, pushed by a turning torque toward the
// joystick heading, thrust along its forward axis, drag and lift by angle of attack, and
// integrated here with a velocity-Verlet scheme that lags the acceleration by one step. The
// same solver flies the crow on its own to a point (a PD approach with an arrival callback)
// and keeps the camera's lead point ahead of it.
//
// Angles are degrees, counter-clockwise positive; the forward axis is the object's local +x.
#include <functional>
#include <optional>

#include "platform/base/Curve.h"
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/input/JoystickListener.h"

namespace Quillfen::GameLogic {

class CameraFollowTarget;

class CrowPhysicsSolver : public Platform::JoystickListener {
public:
    // Runs inside the physics step that arrives; it may start a new move or switch flying on.
    using ArrivalCallback = std::function<void()>;

    void Describe(Platform::Fields& fields) override;
    void Awake() override;
    void FixedUpdate() override;

    // Joystick.
    void OnPointerDown() override;
    void OnJoystickValue(Platform::Vec2 joystickInput) override;
    void OnPointerUp() override;

    // Speed 1 along the current facing, no turning, no remembered acceleration.
    void Reset();
    void EnableFlying();
    void DisableFlying();
    void RestartFlying();
    bool IsFlyingEnabled() const { return enableFlying; }
    bool HasInput() const { return hasInput; }
    float VelocityMagnitude() const { return velocity.Length(); }

    // Contributions made between steps are discarded: the step clears the accumulators first.
    void ApplyForceAtPoint(Platform::Vec2 force, Platform::Vec2 point);
    void ApplyForce(Platform::Vec2 force);
    void ApplyTorque(float torque);

    // Guided flight. The move starts with the next physics step that runs; a new move replaces
    // the pending target and callback, and the replaced callback is never called.
    void MoveToAbsoluteLocation(Platform::Vec2 destination, ArrivalCallback onArrival = nullptr);
    // The offset is in the crow's own frame: x along its facing, y to its left.
    void MoveToLocation(Platform::Vec2 destinationOffset, ArrivalCallback onArrival = nullptr);
    // Back to free flight; the callback stays and is not called.
    void StopMoving();
    const std::optional<Platform::Vec2>& TargetPosition() const { return targetPosition; }

    void SlowDownAndSetDirection(std::optional<Platform::Vec2> newDirection, float slowDownFactor);
    void ResetPhysicsAndSetDirection(Platform::Vec2 newDirection);

    // Flight settings.
    float airDensity = 1.225f;   // a factor of drag and lift
    float wingArea = 10.0f;      // a factor of drag and lift
    float mass = 1.0f;
    float momentOfInertia = 1.0f;
    float torqueStrength = 5.0f;  // torque per degree of heading error
    float maxTurnSpeed = 180.0f;  // degrees per second; bounds one step's turning torque
    float dampingFactor = 0.5f;   // torque taken off per degree per second of turning
    Platform::Curve dragCurve;    // coefficient over angle of attack, -180..180 degrees
    Platform::Curve liftCurve;    // coefficient over angle of attack, -180..180 degrees
    float maxThrust = 10.0f;      // thrust force at level 1; guided flight is limited to 4x this
    Platform::Curve thrustCurve;  // level over joystick magnitude, 0..1
    Platform::Handle<Platform::SceneObject> thrustCenterObject;       // absent: thrust acts at the crow
    Platform::Handle<Platform::SceneObject> aerodynamicCenterObject;  // absent: drag and lift act at the crow

    // State, public to be watched.
    Platform::Vec2 velocity{};
    float angularVelocity = 0;  // degrees per second
    Platform::Vec2 desiredHeading{};  // unit, or zero when undefined
    float currentAOA = 0;       // degrees, of the last aerodynamic evaluation
    float currentRotation = 0;  // degrees, never wrapped
    Platform::Vec2 lastThrustForce{};
    Platform::Vec2 lastDragForce{};
    Platform::Vec2 lastLiftForce{};
    Platform::Vec2 lastTotalForce{};
    float lastTotalTorque = 0;
    float inputMagnitude = 0;  // of the last joystick value while pressed; 0 when released

    // Guided flight and camera.
    Platform::Handle<CameraFollowTarget> cameraFollowTarget;
    float cameraLeadFactor = 2.0f;  // seconds of velocity the lead point runs ahead
    float k_p = 2.0f;
    float k_d = 1.0f;
    float positionThreshold = 0.1f;
    float velocityThreshold = 0.1f;
    Platform::Vec2 moveTowardsStoppingForce{};  // of the last guided step; zero after arrival

private:
    void ApplyTurningTorque(float dt);
    void ApplyThrust(Platform::Vec2 forward, float level);
    void ApplyAerodynamics(Platform::Vec2 forward);
    void GuidedStep(float dt);
    void Integrate(float dt);
    void UpdateCameraLead();
    Platform::Vec2 Position() const;

    Platform::Vec2 previousAcceleration{};
    float previousAngularAcceleration = 0;
    bool enableFlying = false;
    std::optional<Platform::Vec2> targetPosition;
    Platform::Vec2 totalForce{};
    float totalTorque = 0;
    ArrivalCallback arrivalCallback;
    bool hasInput = false;
};

}  // namespace Quillfen::GameLogic
