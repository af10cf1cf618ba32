/*
 * Times whole engine ticks over a fixed world, and the destruction of large scenes. BuildWorld
 * fills a scene with drifting objects, static triggers and circling bodies, whose Update and
 * FixedUpdate run inside Engine::Tick. The frame benchmark warms that world up before it opens the
 * allocation scope, then reports heap allocations per tick beside the time. The teardown benchmark
 * builds a new engine in each iteration with the timer paused.
 */
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace {

using namespace Platform;

// A typical per-frame behaviour: reads the clock and nudges its object.
class Drifter : public Component {
public:
    void Update() override {
        Vec3 p = transform().localPosition();
        p.x += Time::deltaTime() * 0.01f;
        transform().SetLocalPosition(p);
    }
};

// Flies in a circle so its collider keeps meeting the static ones.
class Circler : public Component {
public:
    explicit Circler(float phase) : phase_(phase) {}
    void FixedUpdate() override {
        // The phase is in radians and grows by one per second of step time, so a lap takes about
        // 6.28 seconds.
        phase_ += Time::deltaTime();
        transform().SetPosition({std::cos(phase_) * 30.0f, std::sin(phase_) * 30.0f, 0});
    }

private:
    float phase_;
};

void BuildWorld(Engine& engine) {
    Scene& scene = engine.scene();
    for (int i = 0; i < 1000; ++i) {
        SceneObject& o = scene.CreateObject("updater");
        // Integer division makes rows of 40: object 999 lands at (39, 24).
        o.transform().SetLocalPosition({static_cast<float>(i % 40), static_cast<float>(i / 40), 0});
        o.AddComponent<Drifter>();
    }
    for (int i = 0; i < 1000; ++i) {
        SceneObject& o = scene.CreateObject("static");
        // The grid spans (-40, -25) to (38, 23), so the circle of radius 30 crosses it but leaves
        // it at the top and bottom.
        o.transform().SetLocalPosition({static_cast<float>(i % 40) * 2 - 40, static_cast<float>(i / 40) * 2 - 25, 0});
        o.AddComponent<Collider2D>().SetTrigger(true);
    }
    for (int i = 0; i < 10; ++i) {
        SceneObject& o = scene.CreateObject("mover");
        o.AddComponent<Rigidbody2D>();
        o.AddComponent<Collider2D>().SetCircle(0.6f);
        // Start phases run from 0 to 5.4 radians, which keeps neighbours at least 17 units apart
        // on the circle.
        o.AddComponent<Circler>(static_cast<float>(i) * 0.6f);
    }
}

void BM_EngineFrame(benchmark::State& state) {
    Engine engine;
    BuildWorld(engine);
    for (int i = 0; i < 120; ++i) engine.Tick(1.0f / 60);  // reach steady state
    // Opened after the 120 warm-up ticks, so allocations from building the world and from first
    // growth stay out of the count.
    Bench::AllocationScope allocations;
    for (auto _ : state) engine.Tick(1.0f / 60);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// Destroying every object of a big scene in one frame stays linear in the object count.
void BM_SceneTeardown(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Engine engine;
        for (int i = 0; i < count; ++i) {
            SceneObject& o = engine.scene().CreateObject("static");
            o.transform().SetLocalPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
            o.AddComponent<Collider2D>().SetTrigger(true);
        }
        // One tick runs while the timer is paused, so first-frame work is not charged to the
        // teardown.
        engine.Tick(1.0f / 60);
        state.ResumeTiming();
        engine.scene().DestroyAll();
        engine.scene().FlushDestroyed();
    }
}
// With linear cost, the second size should take about five times as long as the first.
BENCHMARK(BM_SceneTeardown)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
