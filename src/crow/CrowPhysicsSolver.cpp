/*
 * Each physics step clears the force and torque sums, fills them from one of two sources, and lets
 * Integrate turn them into motion. With a target set, GuidedStep steers the crow; otherwise the
 * joystick heading, thrust, drag and lift do. Rotation is owned by currentRotation and copied to
 * the transform, so code that turns the crow has to write both. The remembered accelerations link
 * one step to the next, which is why calls that restart the motion clear them too.
 */
#include "crow/CrowPhysicsSolver.h"

#include <cmath>
#include <utility>

#include "camera/CameraFollowTarget.h"
#include "platform/base/Format.h"
#include "platform/base/InlineText.h"
#include "platform/base/Log.h"
#include "platform/core/Fields.h"
#include "platform/time/Clock.h"

namespace Quillfen::GameLogic {

using Platform::AngleOf;
using Platform::Clamp;
using Platform::DirectionOf;
using Platform::Normalise;
using Platform::Vec2;
using Platform::Vec3;

namespace {
constexpr float KHeadingDeadZone = 0.03f;   // joystick magnitude at or below which the heading holds
constexpr float KFacingDistance = 0.01f;    // closer than this to a target, the crow stops turning to it
constexpr float KRestSpeed = 0.01f;         // a slowed-down crow below this stops
constexpr float KGuidedForceFactor = 4.0f;  // the approach force is limited to this many full thrusts
}  // namespace

void CrowPhysicsSolver::Describe(Platform::Fields& fields) {
    using Platform::FieldRule;
    fields.Field("airDensity", airDensity);
    fields.Field("wingArea", wingArea);
    // Integrate divides by the mass and by the moment of inertia, so neither may be zero.
    fields.Field("mass", mass, FieldRule::Positive);
    fields.Field("momentOfInertia", momentOfInertia, FieldRule::Positive);
    fields.Field("torqueStrength", torqueStrength);
    fields.Field("maxTurnSpeed", maxTurnSpeed);
    fields.Field("dampingFactor", dampingFactor);
    fields.Field("dragCurve", dragCurve);
    fields.Field("liftCurve", liftCurve);
    fields.Field("maxThrust", maxThrust);
    fields.Field("thrustCurve", thrustCurve);
    fields.Reference("thrustCenterObject", thrustCenterObject);
    fields.Reference("aerodynamicCenterObject", aerodynamicCenterObject);
    fields.Reference("cameraFollowTarget", cameraFollowTarget);
    fields.Field("cameraLeadFactor", cameraLeadFactor);
    fields.Field("k_p", k_p);
    fields.Field("k_d", k_d);
    fields.Field("positionThreshold", positionThreshold);
    fields.Field("velocityThreshold", velocityThreshold);
}

// Placed in the scene facing somewhere, the crow starts at speed 1 that way.
void CrowPhysicsSolver::Awake() { Reset(); }

// ---- Joystick -------------------------------------------------------------------------------

void CrowPhysicsSolver::OnPointerDown() { hasInput = true; }

void CrowPhysicsSolver::OnJoystickValue(Vec2 joystickInput) {
    // Values that come without a press are dropped, so a late one cannot overwrite the heading
    // that OnPointerUp chose to hold.
    if (!hasInput) return;
    inputMagnitude = joystickInput.Length();
    // The magnitude is stored even inside the dead zone: a push of 0.02 still sets the thrust
    // level but leaves the heading alone, as so small a vector has no dependable direction.
    if (inputMagnitude > KHeadingDeadZone) desiredHeading = Normalise(joystickInput);
}

void CrowPhysicsSolver::OnPointerUp() {
    hasInput = false;
    inputMagnitude = 0;
    // Hold the direction the crow faces now.
    desiredHeading = DirectionOf(currentRotation);
}

// ---- Control --------------------------------------------------------------------------------

void CrowPhysicsSolver::Reset() {
    // The pending target is not touched, so a move requested before EnableFlying is still flown
    // afterwards.
    const Vec2 forward = transform().right();
    velocity = forward;
    angularVelocity = 0;
    desiredHeading = forward;
    previousAcceleration = {};
    previousAngularAcceleration = 0;
}

void CrowPhysicsSolver::EnableFlying() {
    Reset();
    enableFlying = true;
}

// The target and the motion state stay as they are; the crow just stops being stepped.
// EnableFlying later replaces the velocity through Reset.
void CrowPhysicsSolver::DisableFlying() { enableFlying = false; }

void CrowPhysicsSolver::RestartFlying() { EnableFlying(); }

void CrowPhysicsSolver::ApplyForceAtPoint(Vec2 force, Vec2 point) {
    const Vec2 p = Position();
    totalForce += force;
    // The lever arm crossed with the force: (0, 2) applied 3 units to the right of the crow gives
    // 2 * 3 = 6, a counter-clockwise torque.
    totalTorque += force.y * (point.x - p.x) - force.x * (point.y - p.y);
}

void CrowPhysicsSolver::ApplyForce(Vec2 force) { totalForce += force; }

void CrowPhysicsSolver::ApplyTorque(float torque) { totalTorque += torque; }

// ---- Physics step ---------------------------------------------------------------------------

void CrowPhysicsSolver::FixedUpdate() {
    // This stops guided flight as well: a target set while flying is off waits until it is
    // switched on.
    if (!enableFlying) return;
    const float dt = Platform::Time::fixedDeltaTime();
    totalForce = {};
    totalTorque = 0;
    // The rotation the previous integration (or a direction-setting call) wrote.
    const Vec2 forward = transform().right();
    // A target replaces free flight entirely: neither the joystick, thrust, drag nor lift acts
    // while it is set.
    if (targetPosition) {
        GuidedStep(dt);
    } else {
        ApplyTurningTorque(dt);
        ApplyThrust(forward, thrustCurve.Evaluate(inputMagnitude));
        ApplyAerodynamics(forward);
    }
    // An arrival callback may have switched flying off or on again, or set a new target: the
    // step finishes either way, on whatever motion the callback left.
    Integrate(dt);
    lastTotalForce = totalForce;
    lastTotalTorque = totalTorque;
    // Comes after Integrate so that the lead point uses this step's position and velocity.
    UpdateCameraLead();
}

void CrowPhysicsSolver::ApplyTurningTorque(float dt) {
    float e = AngleOf(desiredHeading) - currentRotation;
    // currentRotation is never wrapped, so wrap the error: the shortest signed turn, with
    // exactly 180 degrees turning counter-clockwise.
    e = Clamp(e - std::floor(e / 360.0f) * 360.0f, 0.0f, 360.0f);
    // Heading 10 with rotation 50 gives -40, wrapped to 320 and brought back to -40, a clockwise
    // turn. Heading 10 with rotation 350 gives -340, wrapped to 20.
    if (e > 180.0f) e -= 360.0f;
    const float tau = torqueStrength * e - angularVelocity * dampingFactor;
    const float limit = maxTurnSpeed * dt * momentOfInertia;
    // Only the steering torque, damping included, is limited; torque from off-centre thrust or
    // lift adds to it freely. With the default settings and a step of 0.02 s the limit is 180 *
    // 0.02 * 1 = 3.6.
    totalTorque += Clamp(tau, -limit, limit);
}

void CrowPhysicsSolver::ApplyThrust(Vec2 forward, float level) {
    const Vec2 force = forward * maxThrust * level;
    const Platform::SceneObject* center = thrustCenterObject.get();
    const Vec2 point = center ? center->transform().position().xy() : Position();
    // A thrust centre off the line through the crow along its forward axis makes thrust turn the
    // crow as well as push it.
    ApplyForceAtPoint(force, point);
    lastThrustForce = force;
}

void CrowPhysicsSolver::ApplyAerodynamics(Vec2 forward) {
    const Vec2 v = velocity;
    const float lengths = std::sqrt(forward.SqrLength() * v.SqrLength());
    // Without a usable velocity the angle counts as 0, which avoids dividing by zero. The clamp is
    // needed because rounding can push the cosine just past 1, where the arc cosine is undefined.
    const float angle = lengths < 1e-15f
                            ? 0.0f
                            : Platform::Acos(Clamp(Platform::Dot(v, forward) / lengths, -1.0f, 1.0f)) * Platform::KRadToDeg;
    // Moving along (1, 0) while facing (0, 1) gives a cross product of 1, so the angle is +90.
    // Flying exactly backwards gives 0 and counts as +180.
    const float sign = v.x * forward.y - v.y * forward.x >= 0 ? 1.0f : -1.0f;
    // Positive when the forward axis lies counter-clockwise of the velocity.
    currentAOA = sign * angle;

    const float speed = v.Length();
    const float pressure = wingArea * speed * speed;
    // With the default area and density, speed 2 and a coefficient of 1, the pressure is 40 and
    // the drag 40 * 0.5 * 1.225 = 24.5. The force grows with the square of the speed.
    const float drag = pressure * dragCurve.Evaluate(currentAOA) * 0.5f * airDensity;
    const float lift = pressure * liftCurve.Evaluate(currentAOA) * 0.5f * airDensity;
    const Vec2 along = Normalise(v);
    lastDragForce = -along * drag;
    lastLiftForce = Vec2{-along.y, along.x} * lift;  // to the left of the motion

    const Platform::SceneObject* center = aerodynamicCenterObject.get();
    const Vec2 point = center ? center->transform().position().xy() : Position();
    ApplyForceAtPoint(lastLiftForce + lastDragForce, point);
}

void CrowPhysicsSolver::GuidedStep(float dt) {
    const Vec2 target = *targetPosition;
    const Vec2 e = target - Position();
    // A spring toward the target less a brake on the velocity. Multiplying by the mass makes the
    // gains set an acceleration, so a heavier crow approaches the same way until the limit
    // applies.
    Vec2 force = (e * k_p - velocity * k_d) * mass;
    const float limit = KGuidedForceFactor * maxThrust;
    // Scaling the whole vector keeps its direction. With the defaults, a crow at rest 30 units
    // away asks for 60 and gets 40.
    if (force.Length() > limit) force = Normalise(force) * limit;
    moveTowardsStoppingForce = force;
    ApplyForce(force);

    const float distance = e.Length();
    // Right on the target the direction to it is noise: keep the facing.
    if (distance > KFacingDistance) {
        desiredHeading = Normalise(e);
        ApplyTurningTorque(dt);
    }

    // Both conditions must hold, so passing the target at speed does not count as arriving.
    if (distance <= positionThreshold && velocity.Length() <= velocityThreshold) {
        transform().SetPosition(Vec3{target.x, target.y, 0});
        // The target and the flying switch are cleared before the callback runs. Clearing them
        // afterwards would undo a new move or an EnableFlying made inside it.
        targetPosition.reset();
        velocity = {};
        angularVelocity = 0;
        previousAcceleration = {};
        previousAngularAcceleration = 0;
        enableFlying = false;
        moveTowardsStoppingForce = {};
        // Taken out first: the callback may set a new move with a new callback.
        ArrivalCallback callback = std::move(arrivalCallback);
        // A moved-from std::function has an unspecified content, so it is emptied explicitly.
        arrivalCallback = nullptr;
        if (callback) callback();
    }
}

void CrowPhysicsSolver::Integrate(float dt) {
    const Vec2 a = totalForce / mass;
    const Vec3 position = transform().position();
    // The position must be advanced before the velocity, as it uses the velocity from the start of
    // the step. The velocity then takes the mean of the old and new accelerations: after Reset, a
    // first acceleration of 5 over 0.02 s adds 0.05, not 0.1.
    const Vec2 moved = position.xy() + velocity * dt + previousAcceleration * (0.5f * dt * dt);
    transform().SetPosition(Vec3{moved, position.z});
    velocity += (a + previousAcceleration) * (0.5f * dt);
    previousAcceleration = a;

    const float alpha = totalTorque / momentOfInertia;
    currentRotation += angularVelocity * dt + previousAngularAcceleration * (0.5f * dt * dt);
    angularVelocity += dt * (alpha + previousAngularAcceleration) * 0.5f;
    previousAngularAcceleration = alpha;
    // This overwrites any rotation that was set on the transform alone.
    transform().SetRotation(currentRotation);
}

void CrowPhysicsSolver::UpdateCameraLead() {
    CameraFollowTarget* lead = cameraFollowTarget.get();
    if (!lead) return;
    const Vec2 p = Position();
    // At speed 3 with the default factor of 2, the point lies 6 units ahead along the motion, not
    // along the facing.
    lead->transform().SetPosition(Vec3{p + velocity * cameraLeadFactor, 0});
    lead->Speed = velocity;
}

Vec2 CrowPhysicsSolver::Position() const { return transform().position().xy(); }

// ---- Guided flight and direction setting ----------------------------------------------------

void CrowPhysicsSolver::MoveToAbsoluteLocation(Vec2 destination, ArrivalCallback onArrival) {
    // Only records the request; flying has to be enabled for the move to run.
    targetPosition = destination;
    arrivalCallback = std::move(onArrival);
}

void CrowPhysicsSolver::MoveToLocation(Vec2 destinationOffset, ArrivalCallback onArrival) {
    const Platform::Transform& t = transform();
    // The offset becomes a world point here, so turning during the flight does not shift the
    // destination.
    MoveToAbsoluteLocation(Position() + t.right() * destinationOffset.x + t.up() * destinationOffset.y,
                           std::move(onArrival));
}

// The heading set by the last guided step stays in force until the joystick or another call
// changes it.
void CrowPhysicsSolver::StopMoving() { targetPosition.reset(); }

void CrowPhysicsSolver::SlowDownAndSetDirection(std::optional<Vec2> newDirection, float slowDownFactor) {
    // A divisor, so 2 halves the speed; it must not be zero.
    velocity = velocity / slowDownFactor;
    // Taken before the velocity may be zeroed below, so a crow that comes to a stop still faces
    // the way it was moving.
    const Vec2 direction = Normalise(newDirection ? *newDirection : velocity);
    if (velocity.Length() < KRestSpeed) velocity = {};
    desiredHeading = direction;
    angularVelocity = 0;
    currentRotation = AngleOf(direction);
    transform().SetRotation(currentRotation);
    Platform::Log::Info("Crow slowed down. New direction: " + Platform::ToText(direction) +
                        ", Velocity: " + Platform::ToText(velocity));
}

void CrowPhysicsSolver::ResetPhysicsAndSetDirection(Vec2 newDirection) {
    const Vec2 d = Normalise(newDirection);
    velocity = d;
    angularVelocity = 0;
    desiredHeading = d;
    currentAOA = 0;
    currentRotation = AngleOf(d);
    lastThrustForce = {};
    lastDragForce = {};
    lastLiftForce = {};
    lastTotalForce = {};
    lastTotalTorque = 0;
    // Left in place, the remembered accelerations would still bend the first step after the
    // restart.
    previousAngularAcceleration = 0;
    previousAcceleration = {};
    transform().SetRotation(currentRotation);
    // A unit vector's text is short enough to live inside its string.
    Platform::Log::Info(Platform::InlineText() << "Physics reinitialized and direction set to: " << Platform::ToText(d));
}

}  // namespace Quillfen::GameLogic
