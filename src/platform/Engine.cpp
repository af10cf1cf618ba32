/*
 * Owns the services and the scene, and advances them one frame per Tick. Construction publishes
 * the engine's services as the current ones and destruction restores the engine that was current
 * before. Within a frame, pending starts come before physics, physics before updates, and
 * destroyed objects are flushed last.
 */
#include "platform/Engine.h"

#include "platform/MemoryPreferenceStorage.h"
#include "platform/PreferenceStore.h"
#include "platform/TriggerWorld.h"

namespace Platform {
namespace {
Engine* currentEngine = nullptr;
}

Engine* Engine::Current() { return currentEngine; }

Engine::Engine(EngineSettings settings, std::unique_ptr<PreferenceStore> prefs)
    : settings_(settings),
      clock_(settings.clock),
      scheduler_(clock_),
      random_(settings.seed),
      prefs_(prefs ? std::move(prefs)
                   : std::make_unique<PreferenceStore>(std::make_unique<MemoryPreferenceStorage>())),
      resources_(settings.assetRoot) {
    previous_ = currentEngine;
    // Must precede the scene, so that code run while building it already finds this engine's
    // services.
    MakeCurrent(this);
    scene_ = std::make_unique<Scene>(scheduler_);
}

void Engine::MakeCurrent(Engine* engine) {
    currentEngine = engine;
    Clock::SetCurrent(engine ? &engine->clock_ : nullptr);
    Random::SetCurrent(engine ? &engine->random_ : nullptr);
    PreferenceStore::SetCurrent(engine ? engine->prefs_.get() : nullptr);
    Resources::SetCurrent(engine ? &engine->resources_ : nullptr);
}

Engine::~Engine() {
    // The scene goes first, while its components can still reach the services in OnDestroy.
    scene_.reset();
    // Engines nest (a test may make a second one): the outer one runs again.
    if (currentEngine == this) MakeCurrent(previous_);
}

void Engine::Tick(float realSeconds) {
    clock_.BeginFrame(realSeconds);
    Scene& scene = *scene_;
    scene.StartPending();
    // The cap is tested first, so at the limit no further step is taken from the clock.
    for (int step = 0; step < settings_.maxPhysicsStepsPerFrame && clock_.TakePhysicsStep(); ++step) {
        clock_.SetInPhysicsStep(true);
        scene.FixedUpdateAll();
        scene.triggers().Step();
        clock_.SetInPhysicsStep(false);
    }
    scene.UpdateAll();
    // A paused clock holds back delayed calls and routines, while UpdateAll above still runs.
    if (!clock_.IsPaused()) {
        scheduler_.RunDueDelayedCalls();
        scheduler_.ResumeDueRoutines();
    }
    scene.FlushDestroyed();
}

}  // namespace Platform
