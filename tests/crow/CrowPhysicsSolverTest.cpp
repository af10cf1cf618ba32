// The crow's flight solver driven through real engine frames at 1/60 s.
// Sections: free flight (integrator, turning, joystick, aerodynamics, flying on and off, lead
// point) - guided flight (arrival, approach force, callbacks) - direction setting.
#include "crow/CrowPhysicsSolver.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "camera/CameraFollowTarget.h"
#include "platform/base/Curve.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/input/Joystick.h"

namespace Quillfen::GameLogic {
namespace {

using Platform::Curve;
using Platform::DirectionOf;
using Platform::SceneObject;
using Platform::Vec2;
using Platform::Vec3;

constexpr float dt = 1.0f / 60.0f;
// Tolerance for results worked out by hand, where only float rounding separates the two values.
constexpr float KEps = 1e-5f;

::testing::AssertionResult Near(Vec2 actual, Vec2 expected, float tolerance) {
    // Compares per axis, so the tolerance is a square and not a circle. A NaN fails the comparison
    // and is reported as a failure.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not within " << tolerance
                                         << " of (" << expected.x << ", " << expected.y << ")";
}
// A macro, so that gtest names the calling line and the expression can be printed. The two
// components are separate arguments because the preprocessor would split a braced Vec2 at its
// comma.
#define EXPECT_VEC2_NEAR(actual, ex, ey, tolerance) EXPECT_TRUE(Near((actual), Vec2((ex), (ey)), (tolerance))) << #actual

// A crow whose numbers can be worked out by hand: thrust level = joystick magnitude, no drag
// and no lift until a test asks for them, and wingArea x airDensity / 2 = 1, so a drag
// coefficient Cd gives a drag of Cd x speed^2.
class CrowPhysicsSolverTest : public ::testing::Test {
protected:
    // Adds the crow to the engine's scene, so Tick drives it like a component in the game. The
    // numbers give wingArea x airDensity / 2 = 10 x 0.2 / 2 = 1.
    CrowPhysicsSolver& MakeCrow(const char* name = "Crow") {
        SceneObject& object = engine.scene().CreateObject(name);
        auto& s = object.AddComponent<CrowPhysicsSolver>();
        s.airDensity = 0.2f;
        s.wingArea = 10;
        s.thrustCurve = Curve::Linear(0, 0, 1, 1);
        s.dragCurve = Curve::Constant(0);
        s.liftCurve = Curve::Constant(0);
        return s;
    }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.Tick(dt);
    }
    // Flying, at the origin facing +x, with the given velocity.
    void FlyFromOrigin(Vec2 v = {}) {
        // The order matters: both the reset and EnableFlying set the velocity to speed 1 along the
        // facing, so the wanted velocity has to be written last. For the same reason tests change
        // rotation, heading or input after this call, not before.
        solver.transform().SetPosition({0, 0, 0});
        solver.ResetPhysicsAndSetDirection({1, 0});
        solver.EnableFlying();
        solver.velocity = v;
    }
    Vec2 Position() const { return solver.transform().position().xy(); }
    // StopMoving also drops the target but leaves flying on, so both conditions are needed. They
    // hold before take-off too: a test must switch flying on with a target set before it waits for
    // this.
    bool Arrived() const { return !solver.IsFlyingEnabled() && !solver.TargetPosition(); }

    // The order of these members counts. The capture is built first, so it is there while the
    // engine and the crow are made and while they are destroyed, and the engine must exist before
    // MakeCrow can use its scene.
    Platform::LogCapture quiet;  // tests that check lines open their own capture
    Platform::Engine engine;
    CrowPhysicsSolver& solver = MakeCrow();
};

// ---- Free flight ----------------------------------------------------------------------------

TEST_F(CrowPhysicsSolverTest, IntegratorLagsTheAccelerationByOneStep) {
    solver.thrustCurve = Curve::Constant(1);  // full thrust: 10 along the facing
    solver.ResetPhysicsAndSetDirection({0, 1});
    solver.EnableFlying();
    // The pull is 5 x 90 = 450, far above the limit, so the torque is 3 in both steps and the
    // turning can be worked out by hand like the motion.
    solver.desiredHeading = {-1, 0};  // 90 degrees to the left: the torque saturates at 180 x dt = 3

    Step();
    // The first step moves by dt along the facing at speed 1; its forces only reach the velocity.
    EXPECT_VEC2_NEAR(Position(), 0, dt, KEps);
    EXPECT_VEC2_NEAR(solver.velocity, 0, 1 + 5 * dt, KEps);  // + (a + 0) x dt / 2
    EXPECT_NEAR(solver.currentRotation, 90, KEps);
    EXPECT_NEAR(solver.angularVelocity, 0.025f, KEps);  // 3 x dt / 2
    EXPECT_NEAR(solver.lastTotalTorque, 3, KEps);

    // The second step moves with the velocity and the acceleration left by the first: dt + (1 + 5
    // dt) dt + 10 dt^2 / 2 = 2 dt + 10 dt^2. The turn so far is below 0.001 degrees, so the thrust
    // still points straight up within the tolerance.
    Step();
    EXPECT_VEC2_NEAR(Position(), 0, 2 * dt + 10 * dt * dt, KEps);  // + v dt + a dt^2 / 2
    EXPECT_VEC2_NEAR(solver.velocity, 0, 1 + 15 * dt, KEps);  // + (a + a) x dt / 2
    EXPECT_NEAR(solver.currentRotation, 90 + 0.025f * dt + 1.5f * dt * dt, KEps);
    // 0.025 from the first step plus (3 + 3) x dt / 2 = 0.05 from the second.
    EXPECT_NEAR(solver.angularVelocity, 0.075f, KEps);
    EXPECT_NEAR(solver.transform().rotation(), solver.currentRotation, KEps);
}

TEST_F(CrowPhysicsSolverTest, HeadingErrorWrapsToTheShortestTurn) {
    // With strength 1 and no damping the torque equals the heading error in degrees, so the table
    // can state the wrapped angle directly. For 190 and a heading of 0 the error is -190, and
    // adding a full turn gives 170.
    solver.torqueStrength = 1;
    solver.dampingFactor = 0;
    solver.maxTurnSpeed = 1e6f;  // no limit: the torque is the wrapped error itself
    struct Case { float rotation; Vec2 heading; float expectedTorque; };
    for (auto [rotation, heading, expected] : {
             Case{0, {-1, 0}, 180},        // exactly half a turn goes counter-clockwise
             Case{180, {1, 0}, 180},       // -180 as well
             Case{0, {0, -1}, -90},
             Case{190, {1, 0}, 170},
             Case{-350, {1, 0}, -10},
             Case{725, {1, 0}, -5},        // after two laps a small change is a small turn
             Case{725, DirectionOf(10), 5},
             Case{36001, {1, 0}, -1},      // a hundred laps
         }) {
        // Resets the rotation to 0, so the row's rotation and heading have to be written after it.
        // The rotation is not brought back into one turn by itself, which is why values such as
        // 725 matter.
        FlyFromOrigin({1, 0});
        solver.currentRotation = rotation;
        solver.desiredHeading = heading;
        Step();
        EXPECT_NEAR(solver.lastTotalTorque, expected, 1e-3f) << "rotation " << rotation;
    }
}

TEST_F(CrowPhysicsSolverTest, TurningTorqueIsDampedAndLimitedPerStep) {
    // The torque is 5 x error - 0.5 x angular velocity, cut to the limit on either side. The limit
    // grows with the inertia, so the change of turning speed it allows in a step stays the same.
    solver.momentOfInertia = 2;  // limit = 180 x dt x 2 = 6
    struct Case { float error, angularVelocity, expectedTorque; };
    for (auto [error, angularVelocity, expected] : {
             Case{90, 0, 6},       // 5 x 90 = 450, cut to the limit
             Case{-90, 0, -6},
             Case{1, 0, 5},        // under the limit: as it is
             Case{0, 10, -5},      // pure damping: -0.5 x 10
             Case{0, -100, 6},     // 50, cut
             Case{2, 20, 0},       // 10 - 10
         }) {
        FlyFromOrigin({1, 0});
        // The crow faces 0 degrees here, so a heading at this angle is also the error.
        solver.desiredHeading = DirectionOf(error);
        solver.angularVelocity = angularVelocity;
        Step();
        EXPECT_NEAR(solver.lastTotalTorque, expected, 1e-3f) << "error " << error << ", w " << angularVelocity;
    }
}

TEST_F(CrowPhysicsSolverTest, JoystickSetsHeadingAndThrustThroughTheBoundJoystick) {
    SceneObject& stickObject = engine.scene().CreateObject("Joystick");
    // The listener is entered before the joystick is attached and woken, so it is in place
    // whatever the waking step reads.
    auto made = std::make_unique<Platform::Joystick>();
    made->listeners = {&solver};
    auto& stick = static_cast<Platform::Joystick&>(stickObject.AttachComponent(std::move(made), false));
    engine.scene().AwakeAndEnable({&stick});
    FlyFromOrigin({1, 0});

    solver.OnJoystickValue({0, 1});  // not pressed: ignored
    // The reset left the heading on the facing, +x, and a value without a press must not move it.
    EXPECT_VEC2_NEAR(solver.desiredHeading, 1, 0, KEps);
    EXPECT_EQ(solver.inputMagnitude, 0);

    stick.Press();
    EXPECT_TRUE(solver.HasInput());
    struct Case { Vec2 value, expectedHeading; float expectedMagnitude; };
    // The rows build on each other: a held heading is the one the row before left behind. The
    // first keeps the starting +x, since (0.02, 0.02) is only 0.028 long; the third keeps the
    // second row's +y. The magnitude is stored even where the heading holds.
    for (auto [value, heading, magnitude] : {
             Case{{0.02f, 0.02f}, {1, 0}, 0.0282843f},  // inside the dead zone: the heading holds
             Case{{0, 0.5f}, {0, 1}, 0.5f},
             Case{{-0.03f, 0}, {0, 1}, 0.03f},           // 0.03 itself still holds the heading
             Case{{-0.6f, -0.8f}, {-0.6f, -0.8f}, 1},
         }) {
        stick.SetValue(value);
        EXPECT_VEC2_NEAR(solver.desiredHeading, heading.x, heading.y, KEps) << value.x << ", " << value.y;
        EXPECT_NEAR(solver.inputMagnitude, magnitude, KEps);
    }

    // Thrust follows the curve even at a magnitude too small to steer with.
    stick.SetValue({0.02f, 0.02f});
    Step();
    // No frame has run since take-off, so the crow still faces +x while its heading is (-0.6,
    // -0.8). The force along +x shows that thrust follows the facing and not the stick.
    EXPECT_VEC2_NEAR(solver.lastThrustForce, 10 * 0.0282843f, 0, KEps);
}

TEST_F(CrowPhysicsSolverTest, ReleaseHoldsTheFacingAndTheTurnSettlesThere) {
    solver.maxTurnSpeed = 1800;  // a torque limit of 30
    FlyFromOrigin({1, 0});
    solver.OnPointerDown();
    solver.OnJoystickValue({0, 1});
    // Half a second is enough to build up a turn but leaves the crow still swinging at the
    // release, which the check below makes sure of.
    Step(30);  // turning left, angular velocity built up
    ASSERT_GT(solver.angularVelocity, 10);

    solver.OnPointerUp();
    // The facing at the release becomes the heading. The crow turns on past it with the speed it
    // has and is then pulled back.
    const float releasedAt = solver.currentRotation;
    EXPECT_FALSE(solver.HasInput());
    EXPECT_EQ(solver.inputMagnitude, 0);
    EXPECT_VEC2_NEAR(solver.desiredHeading, DirectionOf(releasedAt).x, DirectionOf(releasedAt).y, KEps);

    Step();
    EXPECT_EQ(solver.lastThrustForce, Vec2{});  // thrustCurve(0)
    // The pull of 5 and the damping of 0.5 at inertia 1 shrink the swing by about e^(-t / 4). That
    // is slow: it takes these 40 seconds to cut it by a factor of some 22000, below the tolerance.
    Step(60 * 40);
    EXPECT_NEAR(solver.angularVelocity, 0, 0.01f);
    EXPECT_NEAR(solver.currentRotation, releasedAt, 0.01f);
}

TEST_F(CrowPhysicsSolverTest, AngleOfAttackDragAndLift) {
    solver.dragCurve = Curve::Constant(0.5f);
    // A coefficient that changes sign with the angle and differs in size for the angles used here,
    // so a wrong angle shows in the lift as well.
    solver.liftCurve = Curve::Linear(-180, -1.8f, 180, 1.8f);  // Cl = AOA / 100
    const float r = 0.70710678f;
    struct Case { const char* name; Vec2 velocity; float aoa; Vec2 drag, lift; };
    // The angle runs from the motion to the facing, which is +x in these rows. Falling at 3: the
    // angle is 90, drag is 0.5 x 9 = 4.5 against the motion, and lift is 0.9 x 9 = 8.1 to the left
    // of it, which is +x when heading down. Climbing turns both signs, so the lift points to +x
    // again.
    for (const Case& c : {
             Case{"at rest", {0, 0}, 0, {0, 0}, {0, 0}},
             Case{"straight ahead", {2, 0}, 0, {-2, 0}, {0, 0}},
             // Backwards is +180: the sign test counts 0 as positive. Lift is left of the motion.
             Case{"backwards", {-2, 0}, 180, {2, 0}, {0, -7.2f}},
             Case{"falling", {0, -3}, 90, {0, 4.5f}, {8.1f, 0}},
             Case{"climbing", {0, 3}, -90, {0, -4.5f}, {8.1f, 0}},
             Case{"up and ahead", {1, 1}, -45, {-r, -r}, {0.9f * r, -0.9f * r}},
         }) {
        FlyFromOrigin(c.velocity);
        Step();
        EXPECT_NEAR(solver.currentAOA, c.aoa, 1e-3f) << c.name;
        EXPECT_VEC2_NEAR(solver.lastDragForce, c.drag.x, c.drag.y, 1e-4f);
        EXPECT_VEC2_NEAR(solver.lastLiftForce, c.lift.x, c.lift.y, 1e-4f);
        // Without input thrustCurve gives 0, so the total is drag plus lift and nothing else.
        EXPECT_VEC2_NEAR(solver.lastTotalForce, c.drag.x + c.lift.x, c.drag.y + c.lift.y, 1e-4f);
    }
}

TEST_F(CrowPhysicsSolverTest, ACrowAtRestFeelsOnlyThrust) {
    solver.dragCurve = Curve::Constant(0.5f);
    solver.liftCurve = Curve::Constant(1);
    // Velocity 0 has no direction to measure an angle or a drag against. Both curves are above
    // zero here, so a force worked out all the same would have a coefficient to show it.
    FlyFromOrigin({0, 0});
    solver.OnPointerDown();
    solver.OnJoystickValue({0.5f, 0});
    Step();
    EXPECT_EQ(solver.currentAOA, 0);
    EXPECT_EQ(solver.lastDragForce, Vec2{});
    EXPECT_EQ(solver.lastLiftForce, Vec2{});
    // Half a push on the straight curve is half of the full thrust of 10, along the facing.
    EXPECT_VEC2_NEAR(solver.lastTotalForce, 5, 0, KEps);
}

TEST_F(CrowPhysicsSolverTest, ForcesAwayFromTheCrowTurnItWithoutLimit) {
    solver.dragCurve = Curve::Constant(0.5f);  // drag (-2, 0) at speed 2
    SceneObject& thrustCentre = engine.scene().CreateObject("Thrust", &solver.gameObject());
    // The crow sits at the origin facing +x when the forces are taken, so these offsets in its own
    // frame are also the world offsets.
    thrustCentre.transform().SetLocalPosition({-1, 0.5f, 0});
    SceneObject& aeroCentre = engine.scene().CreateObject("Aero", &solver.gameObject());
    aeroCentre.transform().SetLocalPosition({0.5f, 1, 0});
    struct Case { bool thrustAway, aeroAway; float expectedTorque; };
    // The torque of a force F at an offset r is r.x x F.y - r.y x F.x, and the two contributions
    // add up: -5 + 2 = -3. The turning torque is 0, since the heading is the facing. The -5 is
    // beyond the turning limit of 3, so the limit applies to steering and not to these.
    for (auto [thrustAway, aeroAway, expected] : {
             Case{false, false, 0},
             Case{true, false, -5},  // thrust (10, 0) half a unit above: 0 x -1 - 10 x 0.5
             Case{false, true, 2},   // drag (-2, 0) one unit above: 0 x 0.5 + 2 x 1
             Case{true, true, -3},
         }) {
        // With no object set the force acts at the crow itself and turns nothing.
        solver.thrustCenterObject = Platform::Handle<SceneObject>::Of(thrustAway ? &thrustCentre : nullptr);
        solver.aerodynamicCenterObject = Platform::Handle<SceneObject>::Of(aeroAway ? &aeroCentre : nullptr);
        FlyFromOrigin({2, 0});
        // Written straight into the solver, without a joystick: full thrust, 10 along +x.
        solver.inputMagnitude = 1;
        Step();
        EXPECT_NEAR(solver.lastTotalTorque, expected, KEps) << thrustAway << aeroAway;
    }
}

TEST_F(CrowPhysicsSolverTest, FlyingOffFreezesTheCrowButNotTheJoystick) {
    SceneObject& lead = engine.scene().CreateObject("Lead");
    solver.cameraFollowTarget = Platform::Handle<CameraFollowTarget>(lead.AddComponent<CameraFollowTarget>());
    solver.ResetPhysicsAndSetDirection({0, 1});
    // The reset gave the crow a speed of 1, so staying at the origin is due to flying being off
    // and not to a lack of motion.
    Step(10);
    EXPECT_EQ(Position(), Vec2{});  // flying starts off

    solver.EnableFlying();
    solver.OnPointerDown();
    solver.OnJoystickValue({1, 0});
    Step(10);
    solver.DisableFlying();
    // Motion is kept, not zeroed, when flying goes off; the values after 30 frames are compared
    // with these exactly, without a tolerance.
    const Vec2 position = Position(), velocity = solver.velocity;
    const float rotation = solver.currentRotation, angularVelocity = solver.angularVelocity;
    // Moved far from the crow, so a solver that still placed the lead point would pull it back and
    // show.
    lead.transform().SetPosition({100, 100, 0});
    Step(30);
    EXPECT_EQ(Position(), position);
    EXPECT_EQ(solver.velocity, velocity);
    EXPECT_EQ(solver.currentRotation, rotation);
    EXPECT_EQ(solver.angularVelocity, angularVelocity);
    EXPECT_EQ(lead.transform().position(), Vec3(100, 100, 0));

    // Input while off is stored; switching on resets it to the facing.
    solver.OnJoystickValue({-1, 0});
    EXPECT_VEC2_NEAR(solver.desiredHeading, -1, 0, KEps);
    // Take-off starts afresh along the facing: the stored heading is dropped and the velocity
    // becomes speed 1, whatever it was when flying stopped.
    solver.EnableFlying();
    const Vec2 facing = DirectionOf(rotation);
    EXPECT_VEC2_NEAR(solver.desiredHeading, facing.x, facing.y, KEps);
    EXPECT_VEC2_NEAR(solver.velocity, facing.x, facing.y, KEps);
}

TEST_F(CrowPhysicsSolverTest, LeadPointRunsAheadOfTheCrowInThePlane) {
    SceneObject& lead = engine.scene().CreateObject("Lead");
    auto& target = lead.AddComponent<CameraFollowTarget>();
    solver.cameraFollowTarget = Platform::Handle<CameraFollowTarget>(target);
    solver.cameraLeadFactor = 3;
    solver.transform().SetPosition({1, 2, 5});
    solver.ResetPhysicsAndSetDirection({0, 1});
    solver.EnableFlying();
    // The crow goes from y = 2 to 2 + dt at speed 1, and the lead point lies 3 units further on.
    // It is placed from the new position, or the dt would be missing from it.
    Step();
    EXPECT_EQ(solver.transform().position().z, 5);
    const Vec3 leadAt = lead.transform().position();
    EXPECT_NEAR(leadAt.x, 1, KEps);
    EXPECT_NEAR(leadAt.y, 2 + dt + 3, KEps);
    // The lead point stays in the plane z = 0 although the crow flies at z = 5. Free flight leaves
    // the crow's own depth alone.
    EXPECT_EQ(leadAt.z, 0);
    EXPECT_EQ(target.Speed, solver.velocity);
}

// ---- Guided flight --------------------------------------------------------------------------

TEST_F(CrowPhysicsSolverTest, ArrivesExactlyOnTheTargetAndStaysThere) {
    solver.transform().SetPosition({-5, 3, 2});
    int arrivals = 0;
    // Set before flying is switched on: the target is kept through EnableFlying, which resets
    // velocity and heading.
    solver.MoveToAbsoluteLocation({4, -1}, [&] { ++arrivals; });
    solver.EnableFlying();
    for (int i = 0; i < 60 * 30 && !Arrived(); ++i) Step();
    ASSERT_TRUE(Arrived());
    EXPECT_EQ(arrivals, 1);
    // Compared exactly: on arrival the crow is placed on the target, not left somewhere within the
    // threshold. The z of 2 it started with becomes 0.
    EXPECT_EQ(solver.transform().position(), Vec3(4, -1, 0));
    EXPECT_EQ(solver.moveTowardsStoppingForce, Vec2{});
    // Another second of frames must neither move the crow nor call back again, now that flying is
    // off and the target is gone.
    Step(60);
    EXPECT_EQ(solver.transform().position(), Vec3(4, -1, 0));
    EXPECT_EQ(arrivals, 1);
}

TEST_F(CrowPhysicsSolverTest, ArrivalStepEndsWithHalfAStepOfTheApproachForce) {
    FlyFromOrigin({0, 0});
    solver.MoveToAbsoluteLocation({0.05f, 0});
    Step();
    ASSERT_TRUE(Arrived());
    // F = e x k_p = (0.1, 0), integrated from zeroed motion: v = F x dt / 2, position unmoved.
    EXPECT_VEC2_NEAR(solver.velocity, 0.1f * 0.5f * dt, 0, 1e-7f);
    // The force still comes from the 0.05 that was left before the crow was placed on the target;
    // measured afterwards it would be 0.
    EXPECT_EQ(Position(), Vec2(0.05f, 0));
}

TEST_F(CrowPhysicsSolverTest, ArrivalNeedsBothThresholdsInclusive) {
    // 0.25 is exact in binary, so the rows on the limit test equality and do not depend on
    // rounding.
    solver.positionThreshold = 0.25f;
    solver.velocityThreshold = 0.25f;
    struct Case { Vec2 target, velocity; bool arrives; };
    for (auto [target, velocity, arrives] : {
             Case{{0.25f, 0}, {0, 0}, true},   // on the distance limit
             Case{{0.26f, 0}, {0, 0}, false},  // slow enough, too far
             Case{{0, 0}, {0.25f, 0}, true},   // on the speed limit
             Case{{0, 0}, {0, 0.26f}, false},  // close enough, too fast
         }) {
        FlyFromOrigin(velocity);
        solver.MoveToAbsoluteLocation(target);
        Step();
        EXPECT_EQ(Arrived(), arrives) << target.x << " / " << velocity.Length();
        // The rows that do not arrive keep their target. Dropping it here lets the next row start
        // in free flight.
        solver.StopMoving();
    }
}

TEST_F(CrowPhysicsSolverTest, AFastPassThroughTheTargetSwingsBackBeforeArriving) {
    solver.transform().SetPosition({-0.5f, 0, 0});
    FlyFromOrigin({3, 0});
    solver.MoveToAbsoluteLocation({0, 0});
    bool passedCloseAndFast = false;
    int steps = 0;
    for (; steps < 60 * 30 && !Arrived(); ++steps) {
        Step();
        // Inside the distance limit but above the speed limit: the step must leave flying on, as
        // both limits are needed for an arrival.
        if (solver.IsFlyingEnabled() && Position().Length() <= 0.1f && solver.VelocityMagnitude() > 0.1f)
            passedCloseAndFast = true;
    }
    EXPECT_TRUE(passedCloseAndFast);
    ASSERT_TRUE(Arrived());
    EXPECT_GT(steps, 60);  // it overshot and came back
}

TEST_F(CrowPhysicsSolverTest, ApproachForceIsLimitedToFourFullThrusts) {
    solver.dragCurve = Curve::Constant(1);  // free-flight forces must not join in
    struct Case { Vec2 target, velocity; float mass; Vec2 expected; };
    // The force is mass x (2 x distance - velocity), cut to a length of 4 x 10 = 40 with its
    // direction kept. For (30, 40) that is (60, 80), of length 100, scaled by 0.4 to (24, 32).
    for (auto [target, velocity, mass, expected] : {
             Case{{3, 4}, {0, 0}, 1, {6, 8}},
             Case{{3, 4}, {1, 0}, 1, {5, 8}},     // minus k_d x velocity
             Case{{3, 4}, {0, 0}, 2, {12, 16}},   // times mass
             Case{{20, 0}, {0, 0}, 1, {40, 0}},   // exactly at the limit
             Case{{100, 0}, {0, 0}, 1, {40, 0}},
             Case{{0, -30}, {0, 0}, 1, {0, -40}},
             Case{{30, 40}, {0, 0}, 1, {24, 32}},
         }) {
        // Written for each row, since the mass of 2 would otherwise carry over into the rows after
        // it.
        solver.mass = mass;
        FlyFromOrigin(velocity);
        // Together with the drag curve this would add to the total in free flight. Under guidance
        // the total has to be the approach force alone, which the last check compares exactly.
        solver.inputMagnitude = 1;
        solver.MoveToAbsoluteLocation(target);
        Step();
        EXPECT_VEC2_NEAR(solver.moveTowardsStoppingForce, expected.x, expected.y, 1e-4f) << target.x << ", " << target.y;
        EXPECT_EQ(solver.lastTotalForce, solver.moveTowardsStoppingForce);
    }
}

TEST_F(CrowPhysicsSolverTest, HeadingTurnsToTheTargetExceptRightOnIt) {
    struct Case { Vec2 target, expectedHeading; float expectedTorque; };
    // Both rows start with a heading straight behind the crow. Close to the target the direction
    // to it says little, so the second row keeps that heading, and yet the torque is 0 although
    // the error is half a turn: steering is left out, not just unchanged.
    for (auto [target, heading, torque] : {
             Case{{0, 0.5f}, {0, 1}, 3},        // faces the target: torque at the limit
             Case{{0, 0.005f}, {-1, 0}, 0},     // within 0.01: heading kept, no turning torque
         }) {
        FlyFromOrigin({0, 1});  // too fast to arrive
        solver.desiredHeading = {-1, 0};
        solver.MoveToAbsoluteLocation(target);
        Step();
        EXPECT_VEC2_NEAR(solver.desiredHeading, heading.x, heading.y, KEps) << target.y;
        EXPECT_NEAR(solver.lastTotalTorque, torque, KEps);
        solver.StopMoving();
    }
}

TEST_F(CrowPhysicsSolverTest, ANewMoveReplacesTheOldCallbackAndStopMovingCallsNone) {
    std::vector<std::string> called;
    solver.EnableFlying();
    solver.MoveToAbsoluteLocation({2, 0}, [&] { called.push_back("first"); });
    // Replaces the first move before a frame has run. Neither the old target nor the old callback
    // may survive, so the crow ends at (0, 2) and "first" is missing from the list.
    solver.MoveToAbsoluteLocation({0, 2}, [&] { called.push_back("second"); });
    for (int i = 0; i < 60 * 30 && !Arrived(); ++i) Step();
    EXPECT_EQ(called, std::vector<std::string>{"second"});
    EXPECT_EQ(Position(), Vec2(0, 2));

    solver.EnableFlying();
    solver.MoveToAbsoluteLocation({5, 5}, [&] { called.push_back("stopped"); });
    Step(5);
    // Gives up the move without counting it as an arrival: flying stays on, the crow drifts on
    // freely, and ten seconds later the list still holds one entry.
    solver.StopMoving();
    Step(60 * 10);
    EXPECT_TRUE(solver.IsFlyingEnabled());
    EXPECT_EQ(called.size(), 1u);
}

TEST_F(CrowPhysicsSolverTest, ArrivalCallbackThatSwitchesFlyingOnFinishesTheStepOnTheResetMotion) {
    FlyFromOrigin({0, 0});
    solver.MoveToAbsoluteLocation({0, 0.05f}, [&] { solver.EnableFlying(); });
    Step();
    // Arrival switches flying off before it calls back; if it did so afterwards, it would undo
    // what the callback does here.
    EXPECT_TRUE(solver.IsFlyingEnabled());
    EXPECT_FALSE(solver.TargetPosition());
    // Placed on the target, then one integration at speed 1 along the facing (+x).
    EXPECT_VEC2_NEAR(Position(), dt, 0.05f, KEps);
}

TEST_F(CrowPhysicsSolverTest, ArrivalCallbackMayStartTheNextMove) {
    std::vector<std::string> called;
    solver.EnableFlying();
    // The callback sets a new target and a new callback while the old one is still running. The
    // arrival has to let go of the finished move before the call, or it would wipe out the new
    // one. Flying is switched on first, since a target alone does not move the crow.
    solver.MoveToAbsoluteLocation({3, 0}, [&] {
        called.push_back("dock");
        solver.EnableFlying();
        solver.MoveToAbsoluteLocation({3, 6}, [&] { called.push_back("fly off"); });
    });
    for (int i = 0; i < 60 * 60 && called.size() < 2; ++i) Step();
    EXPECT_EQ(called, (std::vector<std::string>{"dock", "fly off"}));
    EXPECT_EQ(Position(), Vec2(3, 6));
    EXPECT_TRUE(Arrived());
}

TEST_F(CrowPhysicsSolverTest, ATargetSetWhileFlyingIsOffWaitsForFlying) {
    int arrivals = 0;
    solver.EnableFlying();
    solver.MoveToAbsoluteLocation({1, 0}, [&] {
        ++arrivals;
        // Arrival has switched flying off and this callback does not switch it back on, so the
        // second move has a target but nothing to fly it.
        solver.MoveToAbsoluteLocation({1, 1}, [&] { ++arrivals; });  // flying stays off
    });
    for (int i = 0; i < 60 * 30 && arrivals == 0; ++i) Step();
    ASSERT_EQ(arrivals, 1);
    // Two seconds without motion, long enough to show that the target waits; it is still set
    // afterwards.
    Step(120);
    EXPECT_EQ(Position(), Vec2(1, 0));
    ASSERT_TRUE(solver.TargetPosition());

    solver.RestartFlying();  // keeps the pending target
    for (int i = 0; i < 60 * 30 && arrivals == 1; ++i) Step();
    EXPECT_EQ(arrivals, 2);
    EXPECT_EQ(Position(), Vec2(1, 1));
}

TEST_F(CrowPhysicsSolverTest, MoveToLocationTakesTheOffsetInTheCrowsFrame) {
    solver.transform().SetPosition({1, 1, 0});
    solver.ResetPhysicsAndSetDirection({0, 1});  // facing up, left is -x
    // 2 ahead and 1 to the left: facing up, that is (0, 2) and (-1, 0), so the target is (1, 1) +
    // (-1, 2) = (0, 3).
    solver.MoveToLocation({2, 1});
    ASSERT_TRUE(solver.TargetPosition());
    EXPECT_VEC2_NEAR(*solver.TargetPosition(), 0, 3, KEps);
}

// ---- Direction setting ----------------------------------------------------------------------

TEST_F(CrowPhysicsSolverTest, SlowDownAndSetDirection) {
    const float r = 0.70710678f;
    // An empty direction means the crow keeps the direction it is moving in. A given one turns the
    // facing but not the velocity, which is divided and goes on the way it went.
    struct Case { Vec2 velocity; std::optional<Vec2> direction; float factor; Vec2 expectedVelocity, expectedHeading;
                  float expectedRotation; const char* log; };
    const Case cases[] = {
        {{3, 4}, std::nullopt, 10, {0.3f, 0.4f}, {0.6f, 0.8f}, 53.130102f,
         "Crow slowed down. New direction: (0.60, 0.80), Velocity: (0.30, 0.40)"},
        // A tenth of 0.05 is below 0.01: the crow stops, but keeps the direction it had.
        {{0.03f, 0.04f}, std::nullopt, 10, {0, 0}, {0.6f, 0.8f}, 53.130102f,
         "Crow slowed down. New direction: (0.60, 0.80), Velocity: (0.00, 0.00)"},
        // Still moving before the division, too slow to have a direction after it.
        {{5e-5f, 0}, std::nullopt, 10, {0, 0}, {0, 0}, 0,
         "Crow slowed down. New direction: (0.00, 0.00), Velocity: (0.00, 0.00)"},
        {{3, 4}, Vec2{0, -2}, 10, {0.3f, 0.4f}, {0, -1}, -90,
         "Crow slowed down. New direction: (0.00, -1.00), Velocity: (0.30, 0.40)"},
        {{-1, 1}, Vec2{1, -1}, 2, {-0.5f, 0.5f}, {r, -r}, -45,
         "Crow slowed down. New direction: (0.71, -0.71), Velocity: (-0.50, 0.50)"},
    };
    for (const Case& c : cases) {
        Platform::LogCapture log;
        FlyFromOrigin(c.velocity);
        // Leaves turning and a pending move behind for the call to deal with: the turning has to
        // stop, the target has to stay.
        solver.angularVelocity = 30;
        solver.MoveToAbsoluteLocation({50, 50});
        solver.SlowDownAndSetDirection(c.direction, c.factor);
        EXPECT_VEC2_NEAR(solver.velocity, c.expectedVelocity.x, c.expectedVelocity.y, 1e-6f) << c.log;
        EXPECT_VEC2_NEAR(solver.desiredHeading, c.expectedHeading.x, c.expectedHeading.y, KEps);
        EXPECT_NEAR(solver.currentRotation, c.expectedRotation, 1e-4f);
        EXPECT_NEAR(solver.transform().rotation(), c.expectedRotation, 1e-4f);
        EXPECT_EQ(solver.angularVelocity, 0);
        EXPECT_TRUE(solver.IsFlyingEnabled());
        EXPECT_TRUE(solver.TargetPosition());
        // FlyFromOrigin writes a line of its own into this capture, so the expected text is looked
        // for among the lines. The message prints the first line, or nothing if the list is empty.
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, c.log)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        solver.StopMoving();
    }
}

TEST_F(CrowPhysicsSolverTest, ResetPhysicsAndSetDirection) {
    const float r = 0.70710678f;
    struct Case { Vec2 direction, expectedVelocity; float expectedRotation; const char* log; };
    // The direction is brought to length 1 and becomes both the velocity and the heading. A zero
    // direction has no angle: velocity and heading are then zero and the rotation is 0.
    for (const Case& c : {
             Case{{3, -3}, {r, -r}, -45, "Physics reinitialized and direction set to: (0.71, -0.71)"},
             Case{{-2, 0}, {-1, 0}, 180, "Physics reinitialized and direction set to: (-1.00, 0.00)"},
             Case{{0, 0}, {0, 0}, 0, "Physics reinitialized and direction set to: (0.00, 0.00)"},
         }) {
        Platform::LogCapture log;
        solver.thrustCurve = Curve::Constant(1);
        solver.dragCurve = Curve::Constant(0.5f);
        solver.transform().SetPosition({0, 0, 0});
        // Done for each row, so that the third row's zero velocity and the earlier rows' forces
        // have no part in what the reset has to clear.
        solver.EnableFlying();
        solver.desiredHeading = {0, 1};
        Step(10);  // leaves velocity, turning and a remembered acceleration behind

        solver.ResetPhysicsAndSetDirection(c.direction);
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, c.log)) << c.log;
        EXPECT_VEC2_NEAR(solver.velocity, c.expectedVelocity.x, c.expectedVelocity.y, KEps);
        EXPECT_VEC2_NEAR(solver.desiredHeading, c.expectedVelocity.x, c.expectedVelocity.y, KEps);
        EXPECT_NEAR(solver.currentRotation, c.expectedRotation, 1e-4f);
        EXPECT_NEAR(solver.transform().rotation(), c.expectedRotation, 1e-4f);
        EXPECT_EQ(solver.angularVelocity, 0);
        EXPECT_EQ(solver.lastTotalForce, Vec2{});
        EXPECT_TRUE(solver.IsFlyingEnabled());

        // No remembered acceleration: the next step moves by exactly velocity x dt.
        const Vec2 before = Position();
        // Drag stays on, but the forces of a step reach the position only in the next one, so it
        // does not disturb this check. A remembered thrust of 10 would shift the crow by 5 x dt^2
        // = 0.0014, far more than the tolerance.
        solver.thrustCurve = Curve::Constant(0);
        Step();
        EXPECT_VEC2_NEAR(Position() - before, c.expectedVelocity.x * dt, c.expectedVelocity.y * dt, 1e-6f);
    }
}

}  // namespace
}  // namespace Quillfen::GameLogic
