#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/TriggerWorld.h"

namespace {

using namespace Platform;

struct Mover {
    SceneObject* object;
    Vec2 position, velocity;  // world units, units per step
};

// Light points scattered over a map of the game's size (about 1200 x 1100 units), a few large
// zones among them, and ten bodies flying straight across and bouncing off the edges.
std::vector<Mover> BuildWorld(Engine& engine, int staticCount) {
    Scene& scene = engine.scene();
    RandomGenerator& random = engine.random();
    const Vec2 low{-650, -510}, high{530, 600};
    for (int i = 0; i < staticCount; ++i) {
        SceneObject& o = scene.CreateObject("point");
        o.transform().SetPosition({random.Range(low.x, high.x), random.Range(low.y, high.y), 0});
        Collider2D& c = o.AddComponent<Collider2D>();
        c.SetCircle(2);
        c.SetTrigger(true);
    }
    for (int i = 0; i < 20; ++i) {
        SceneObject& o = scene.CreateObject("zone");
        o.transform().SetPosition({random.Range(low.x, high.x), random.Range(low.y, high.y), 0});
        o.transform().SetLocalRotation(random.Range(0.0f, 90.0f));
        Collider2D& c = o.AddComponent<Collider2D>();
        c.SetPolygon({{-60, -40}, {60, -40}, {60, 40}, {0, 0}, {-60, 40}});
        c.SetTrigger(true);
    }
    std::vector<Mover> movers;
    for (int i = 0; i < 10; ++i) {
        SceneObject& o = scene.CreateObject("mover");
        o.AddComponent<Rigidbody2D>();
        o.AddComponent<Collider2D>().SetCircle(3);
        const Vec2 at{random.Range(low.x, high.x), random.Range(low.y, high.y)};
        o.transform().SetPosition(at);
        movers.push_back({&o, at, random.InsideUnitCircle() * 4.0f});
    }
    return movers;
}

void Fly(std::vector<Mover>& movers) {
    const Vec2 low{-650, -510}, high{530, 600};
    for (Mover& m : movers) {
        m.position += m.velocity;
        if (m.position.x < low.x || m.position.x > high.x) m.velocity.x = -m.velocity.x;
        if (m.position.y < low.y || m.position.y > high.y) m.velocity.y = -m.velocity.y;
        m.object->transform().SetPosition(m.position);
    }
}

// One trigger step: movers placed anew, then the world's Step, enters delivered.
void BM_TriggerStep(benchmark::State& state) {
    Engine engine;
    std::vector<Mover> movers = BuildWorld(engine, static_cast<int>(state.range(0)));
    TriggerWorld& triggers = engine.scene().triggers();
    for (int i = 0; i < 600; ++i) {  // reach steady state: every buffer at its working size
        Fly(movers);
        triggers.Step();
    }
    Bench::AllocationScope allocations;
    for (auto _ : state) {
        Fly(movers);
        triggers.Step();
    }
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TriggerStep)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
