#pragma once
// The running game: clock, scheduler, scene, services. One Tick runs a frame's phases in order;
// every front end and every test calls it. While an engine lives, the static services (Time,
// Random, the preference store) reach it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"

namespace Platform {


struct EngineSettings {
    ClockSettings clock;
    std::uint64_t seed = 1;
    int maxPhysicsStepsPerFrame = 20;  // with the capped frame time this never drops a step at 1/60 s
    std::string assetRoot;             // where sprites are loaded from; "" is the working folder
};

class Engine {
public:
    // Without a store of its own the engine keeps preferences in memory.
    explicit Engine(EngineSettings settings = {}, std::unique_ptr<PreferenceStore> prefs = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    void Tick(float realSeconds);

    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    Scene& scene() { return *scene_; }
    RandomGenerator& random() { return random_; }
    PreferenceStore& prefs() { return *prefs_; }
    Resources& resources() { return resources_; }
    const EngineSettings& settings() const { return settings_; }

private:
    static void MakeCurrent(Engine* engine);

    Engine* previous_ = nullptr;
    EngineSettings settings_;
    Clock clock_;
    Scheduler scheduler_;
    RandomGenerator random_;
    std::unique_ptr<PreferenceStore> prefs_;
    Resources resources_;
    std::unique_ptr<Scene> scene_;  // last member: its components reach the services above as they go
};

}  // namespace Platform
