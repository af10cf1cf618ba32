// One physics step of the crow's flight solver and of the camera's spring follow, measured
// without the rest of the frame. Both run inside a physics step, as they would in the game.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include "camera/CameraFollowTarget.h"
#include "camera/CameraSpringFollow.h"
#include "crow/CrowPhysicsSolver.h"
#include "platform/base/Curve.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace {

using namespace Quillfen::GameLogic;
using Platform::Curve;

// Curves with a few keys each, like the scene's, so evaluation is not a trivial lookup.
void SetUpCrow(CrowPhysicsSolver& solver) {
    solver.thrustCurve = Curve({{0, 0.2f, 0, 1}, {0.5f, 0.6f, 1, 1}, {1, 1, 0.5f, 0}});
    solver.dragCurve = Curve({{-180, 1.2f}, {-90, 1.0f}, {-20, 0.12f}, {0, 0.04f}, {20, 0.12f}, {90, 1.0f}, {180, 1.2f}});
    solver.liftCurve = Curve({{-180, 0}, {-90, 0}, {-15, -0.9f}, {0, 0}, {15, 0.9f}, {90, 0}, {180, 0}});
}

void BM_CrowPhysicsStep(benchmark::State& state) {
    Platform::Engine engine;
    Platform::SceneObject& crow = engine.scene().CreateObject("Crow");
    auto& solver = crow.AddComponent<CrowPhysicsSolver>();
    SetUpCrow(solver);
    auto& lead = engine.scene().CreateObject("Lead").AddComponent<CameraFollowTarget>();
    solver.cameraFollowTarget = Platform::Handle<CameraFollowTarget>(lead);
    solver.EnableFlying();
    solver.OnPointerDown();
    engine.clock().SetInPhysicsStep(true);
    int step = 0;
    const Bench::AllocationScope allocations;
    for (auto _ : state) {
        // A joystick that sweeps round keeps the crow turning, so every branch stays live.
        if (++step % 120 == 0) solver.OnJoystickValue(Platform::DirectionOf(static_cast<float>(step)) * 0.8f);
        solver.FixedUpdate();
        benchmark::DoNotOptimize(solver.velocity);
    }
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
    engine.clock().SetInPhysicsStep(false);
}
BENCHMARK(BM_CrowPhysicsStep);

void BM_CameraSpringFollowStep(benchmark::State& state) {
    Platform::Engine engine;
    Platform::SceneObject& cameraObject = engine.scene().CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Platform::Camera>();
    auto& follow = cameraObject.AddComponent<CameraSpringFollow>();
    Platform::SceneObject& leadObject = engine.scene().CreateObject("Lead");
    auto& lead = leadObject.AddComponent<CameraFollowTarget>();
    follow.target = Platform::Handle<CameraFollowTarget>(lead);
    engine.Tick(1.0f / 60.0f);  // the first frame builds the spring
    engine.clock().SetInPhysicsStep(true);
    int step = 0;
    const Bench::AllocationScope allocations;
    for (auto _ : state) {
        // The lead point circles far enough out that the spring never snaps.
        const Platform::Vec2 at = Platform::DirectionOf(static_cast<float>(++step)) * 40.0f;
        leadObject.transform().SetPosition({at, 0});
        lead.Speed = at;
        follow.FixedUpdate();
        benchmark::DoNotOptimize(cameraObject.transform().position());
    }
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
    engine.clock().SetInPhysicsStep(false);
}
BENCHMARK(BM_CameraSpringFollowStep);

}  // namespace
