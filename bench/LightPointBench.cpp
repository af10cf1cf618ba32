// One frame of play among light points: 10 spawn zones on a ring, 50 points each (500 live),
// the crow flying round the ring through every zone, taking the points it meets while the
// zones place new waves from the pool. Frames are counted by what happened in them, each kind
// with its own allocations and time; a frame in which nothing is taken or placed must
// allocate nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <utility>

#include "AllocationCounter.h"
#include "crow/CrowController.h"
#include "game/GameComponents.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "progress/DataManager.h"
#include "world/LightPointManager.h"
#include "world/ZoneController.h"

namespace {

using Quillfen::GameLogic::CrowController;
using Quillfen::GameLogic::DataManager;
using Quillfen::GameLogic::LightPointManager;
using Quillfen::GameLogic::ZoneController;

constexpr int KZones = 10;
constexpr int KPointsPerZone = 50;
constexpr float KRing = 30;        // radius of the ring the zones sit on and the crow flies
constexpr float KZoneSize = 6;     // each zone is a square this wide
constexpr float KCrowSpeed = 7.5f;  // units per second along the ring
constexpr float KFrame = 1.0f / 60.0f;

std::string Scene() {
    std::string zones;
    for (int i = 0; i < KZones; ++i) {
        const float a = 2 * Platform::KPi * static_cast<float>(i) / KZones;
        if (i) zones += ",";
        zones += R"({"name": "Zone)" + std::to_string(i) + R"(", "transform": {"position": [)" +
                 std::to_string(KRing * std::cos(a)) + ", " + std::to_string(KRing * std::sin(a)) +
                 R"(], "rotation": )" + std::to_string(static_cast<int>(a * Platform::KRadToDeg)) + R"(},
            "components": [{"type": "Collider2D", "shape": "Box", "size": [)" +
                 std::to_string(KZoneSize) + ", " + std::to_string(KZoneSize) + R"(], "isTrigger": true},
                           {"type": "ZoneController", "MaxLightPoints": )" +
                 std::to_string(KPointsPerZone) + R"(, "EachWaveSpawnCount": )" + std::to_string(KPointsPerZone) +
                 R"(, "SpawnIntervalGaussianParams": [3, 1]}]})";
    }
    // The crow flies on rails (below), so its solver stays off and its flight costs no stamina.
    return R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera", "orthographicSize": 10}]},
    {"name": "Crow", "tag": "Player", "transform": {"position": [30, 0]},
     "components": [
       {"type": "CrowPhysicsSolver", "enabled": false},
       {"type": "CrowController", "flyControl": "Crow", "light2D": "Crow",
        "StaminaConsumptionCurve": {"linear": true, "keys": [[0, 0], [1, 0]]},
        "lightOuterRadiusCurve": {"linear": true, "keys": [[0, 1], [1, 5]]}},
       {"type": "Rigidbody2D"},
       {"type": "Collider2D", "radius": 0.4, "isTrigger": true},
       {"type": "Light2D", "outerRadius": 5}]},
    {"name": "UI", "components": [{"type": "UIManager"}]},
    {"name": "LightPoints", "components": [{"type": "LightPointManager", "LightPointPrefab": "LightPoint"}]},
    {"name": "Zones", "children": [)" +
           zones + R"(]}],
  "templates": {"LightPoint": {"components": [{"type": "Collider2D", "radius": 0.3, "isTrigger": true},
                                              {"type": "SpriteRenderer", "lit": false},
                                              {"type": "LightPointController"}]}}})";
}

// Moves the crow round the ring each physics step, weaving across it so that each lap crosses
// the zones along other lines and keeps meeting points.
class RingFlight : public Platform::Component {
public:
    void FixedUpdate() override {
        angle_ += KCrowSpeed / KRing * Platform::Time::deltaTime();
        const float radius = KRing + 0.45f * KZoneSize * std::sin(angle_ * 2.3f);
        transform().SetPosition({radius * std::cos(angle_), radius * std::sin(angle_), 0});
    }

private:
    float angle_ = 0;
};

int LivePoints(Platform::Scene& scene) {
    int live = 0;
    for (Platform::SceneObject* zone : scene.Find("Zones")->children()) live += static_cast<int>(zone->children().size());
    return live;
}

void BM_LightPointFrame(benchmark::State& state) {
    Platform::Engine engine;
    Platform::ComponentRegistry registry;
    Quillfen::GameLogic::RegisterGameComponents(registry);
    const Platform::LoadResult loaded = Platform::SceneLoader(registry).LoadFromText(engine.scene(), Scene(), "bench.json");
    if (!loaded.ok()) {
        state.SkipWithError(loaded.error->ToString().c_str());
        return;
    }
    Platform::SceneObject& crowObject = *engine.scene().Find("Crow");
    crowObject.AddComponent<RingFlight>();
    engine.Tick(KFrame);
    crowObject.GetComponent<CrowController>()->StartFly();
    const int startLive = LivePoints(engine.scene());
    // Two laps first, so that the pool and the zones' child lists have reached their size.
    for (int i = 0; i < 60 * 50; ++i) engine.Tick(KFrame);

    // Frames fall in three kinds: the crow took a point (the HUD, the save and the crow's gain
    // run); a zone placed a wave from the pool, or did so in the frame before (the trigger
    // world files the new points in the next physics step); or neither.
    struct Kind {
        std::int64_t frames = 0;
        std::uint64_t allocations = 0;
        double ns = 0;
        void Add(std::uint64_t made, double time) {
            ++frames;
            allocations += made;
            ns += time;
        }
        double AllocationsPerFrame() const { return frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0; }
        double NsPerFrame() const { return frames ? ns / static_cast<double>(frames) : 0; }
    };
    Kind quiet, wave, taking;
    int minLive = KZones * KPointsPerZone;
    const int lightBefore = DataManager::GetUserLightCount();
    bool placedBefore = false;
    for (auto _ : state) {
        const int lightAtStart = DataManager::GetUserLightCount();
        const int liveAtStart = LivePoints(engine.scene());
        const Bench::AllocationScope allocations;
        const auto t0 = std::chrono::steady_clock::now();
        engine.Tick(KFrame);
        const auto t1 = std::chrono::steady_clock::now();
        const std::uint64_t made = allocations.Count();
        const double ns = std::chrono::duration<double, std::nano>(t1 - t0).count();
        const int live = LivePoints(engine.scene());
        const bool placed = live > liveAtStart;
        if (DataManager::GetUserLightCount() != lightAtStart) taking.Add(made, ns);
        else if (placed || placedBefore) wave.Add(made, ns);
        else quiet.Add(made, ns);
        placedBefore = placed;
        minLive = std::min(minLive, live);
    }
    state.counters["live_at_start"] = startLive;
    state.counters["live_min"] = minLive;
    state.counters["points_taken"] = DataManager::GetUserLightCount() - lightBefore;
    const std::pair<const char*, const Kind*> kinds[] = {{"quiet", &quiet}, {"wave", &wave}, {"taking", &taking}};
    for (const auto& [name, kind] : kinds) {
        const std::string prefix(name);
        state.counters[prefix + "_frames"] = static_cast<double>(kind->frames);
        state.counters[prefix + "_allocs_per_frame"] = kind->AllocationsPerFrame();
        state.counters[prefix + "_ns_per_frame"] = kind->NsPerFrame();
    }
}
BENCHMARK(BM_LightPointFrame)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace
