#pragma once
// The running game: clock, scheduler, scene, services. One Tick runs a frame's phases in order;
// every front end and every test calls it. While an engine lives, the static services (Time,
// Random, the preference store) reach it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Random.h"
#include "platform/core/Scene.h"
#include "platform/input/InputQueue.h"
#include "platform/input/PointerJoystick.h"
#include "platform/resources/Resources.h"
#include "platform/store/PreferenceStore.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "platform/ui/UIFocus.h"
#include "platform/ui/UIInput.h"

namespace Platform {

class AssetManifest;
class Joystick;
class TriggerWorld;

struct EngineSettings {
    ClockSettings clock;
    std::uint64_t seed = 1;
    int maxPhysicsStepsPerFrame = 20;  // with the capped frame time this never drops a step at 1/60 s
    std::string assetRoot;             // where sprites are loaded from; "" is the working folder
    const AssetManifest* assetManifest = nullptr;  // the files assetRoot must hold as shipped
    bool prefersReducedMotion = false;  // the device's own setting, for a player who has not chosen
    bool skipUnseenWork = true;         // Scene::skipsUnseenWork
    // The device's languages, most wanted first and comma-separated ("en-GB,zh-CN"); "" when the
    // front end knows none. For a player who has not chosen a language.
    std::string deviceLanguages;
};

class Engine {
public:
    // Without a store of its own the engine keeps preferences in memory.
    explicit Engine(EngineSettings settings = {}, std::unique_ptr<PreferenceStore> prefs = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // One frame. Its first phase drains the input queue: a press goes to the UI first, and only
    // an unclaimed press on the left part of the screen becomes the joystick finger; a gamepad's
    // stick drives the joystick and its buttons the UI's focus. While the
    // page is hidden no game time passes, nor in the frame that shows it again (its real time
    // is the time spent hidden). What the phases after the input save goes to the storage once,
    // at the frame's end.
    void Tick(float realSeconds);

    // Front ends queue here; the next Tick applies it.
    InputQueue& input() { return input_; }
    // Screen pixels of the view, for the main camera and the joystick's reach, the edges the UI
    // and the joystick keep out of, and the pixels in a point (the joystick's size is in points).
    void SetScreenSize(int width, int height, EdgeInsets safeInsets = {}, float pixelsPerPoint = 1);
    bool IsHidden() const { return hidden_; }
    // The scene's UI as fingers reach it; scripted taps go through it too.
    UIInput& ui() { return *ui_; }
    // The control a gamepad has focused; the pad's buttons reach the UI through it.
    UIFocus& focus() { return *focus_; }
    const PointerJoystick& pointerJoystick() const { return pointer_; }
    void SetJoystickOptions(const PointerJoystick::Options& options) { pointer_.SetOptions(options); }
    // The scene's joystick a finger may take: none when the game hides it, unless it is held.
    Joystick* GrabbableJoystick();

    // Files Resources awaited are there now: clips and pictures that waited for them work, and
    // music asked for meanwhile starts. With `more`, another delivery is still to come.
    void AwaitedFilesArrived(bool more = false);

    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    Scene& scene() { return *scene_; }
    RandomGenerator& random() { return random_; }
    PreferenceStore& prefs() { return *prefs_; }
    Resources& resources() { return resources_; }
    const EngineSettings& settings() const { return settings_; }

private:
    static void MakeCurrent(Engine* engine);
    // True when the page was hidden or shown in this frame.
    bool DrainInput();
    void WorkJoystick(const InputEvent& event);

    Engine* previous_ = nullptr;
    EngineSettings settings_;
    Clock clock_;
    Scheduler scheduler_;
    RandomGenerator random_;
    std::unique_ptr<PreferenceStore> prefs_;
    Resources resources_;
    InputQueue input_;
    PointerJoystick pointer_;
    bool hidden_ = false;
    std::unique_ptr<TriggerWorld> triggers_;  // outlives the scene, whose colliders it holds
    std::unique_ptr<Scene> scene_;  // its components reach the services above as they go
    std::unique_ptr<UIInput> ui_;   // follows the scene's objects, so it goes before them
    std::unique_ptr<UIFocus> focus_;
};

}  // namespace Platform
