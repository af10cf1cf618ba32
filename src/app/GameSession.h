#pragma once
// One running game, as every front end has it: the engine over a preference storage, the
// registry of component types, the scene loaded and checked, the input script when one is
// given, the note that progress is not kept once saves fail, and, for a front end with a
// screen, the autopilot as a demo and what is drawn over the scene. The headless runner calls
// Frame; the desktop window and the phone page call DisplayFrame once per frame they show. What
// a front end adds is only where input comes from and where frames go.
#include <memory>
#include <optional>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "app/InputScript.h"
#include "app/RunnerOptions.h"
#include "app/ScreenOverlay.h"
#include "autopilot/Autopilot.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"

namespace Platform {
class PreferenceStorage;
class Renderer;
}

namespace Quillfen::App {

class AutopilotDriver;

class GameSession {
public:
    static constexpr float KFixedFrame = 1.0f / 60.0f;  // seconds; the frame of runs that must repeat

    // Nothing when the script or the scene could not be used; the reason is logged. Install the
    // audio and haptics devices before, so that they outlive the session (and the scene's sounds
    // are decoded as it loads).
    static std::unique_ptr<GameSession> Start(const RunnerOptions& options,
                                              std::unique_ptr<Platform::PreferenceStorage> storage);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Applies the script's due events, then runs one engine frame of `realSeconds`. False once
    // the script has failed (logged); the game is then left as it was. Once the store's writes
    // fail, the note that progress is not kept shows on the screen for the rest of the run.
    bool Frame(float realSeconds);
    // The last save of a run, in every front end that ends: saves, waits until it is on disk,
    // and when it is not, logs "the progress of this run could not be saved" after the store's
    // own reason and answers false (the run then exits with a failure).
    bool SaveAtExit();
    // While a script plays, frames must be the fixed frame so the game repeats in every front end.
    bool ScriptPlaying() const { return script_ && !script_->Finished(); }

    // The game plays itself (as the headless autopilot does) until the player's finger, key or
    // pad reaches the input queue; from then on the player has the controls.
    void StartAutopilot(Autopilot::Autopilot::Style style);
    const AutopilotDriver* autopilot() const { return autopilot_.get(); }
    // One frame shown on a screen, `realSeconds` after the last. While the autopilot or a script
    // plays, whole fixed frames run as real time allows, so the game is the headless runner's on
    // any screen rate (after a stall it catches up a little, not all at once); otherwise one
    // frame of `realSeconds`. False once the script has failed, as Frame.
    bool DisplayFrame(float realSeconds);
    // What is drawn over the scene (the joystick, the gamepad's focus); valid until the next call.
    // `screenHeight` in pixels.
    std::span<const Platform::OverlayShape> OverlayShapes(int screenHeight);

    // The pictures the scene can show uploaded by `renderer` now, so that no frame of play reads
    // one from disk. Again after awaited files arrive.
    void PrepareTextures(Platform::Renderer& renderer) const;

    Platform::Engine& engine() { return *engine_; }
    const std::string& scenePath() const { return scenePath_; }
    std::uint64_t seed() const { return seed_; }
    // The final-state dump of --dump-state (see game/StateDump.h).
    nlohmann::ordered_json DumpState();
    // "ran N frames (T s of game time)", the start of every front end's summary line.
    std::string RanText(int frames) const;

private:
    GameSession() = default;

    std::optional<InputScriptPlayer> script_;
    std::string scriptPath_;
    std::string scenePath_;
    std::uint64_t seed_ = 1;
    Platform::ComponentRegistry registry_;
    std::unique_ptr<Platform::Engine> engine_;
    std::optional<Platform::LoadResult> loaded_;  // holds the scene's templates
    std::unique_ptr<AutopilotDriver> autopilot_;  // drives the scene: goes before it
    ScreenOverlay overlay_;
    float unplayedSeconds_ = 0;  // real time not yet played as fixed frames
    bool saveFailureShown_ = false;
};

// The asset folder of a run: --assets, or the one the game was built with.
std::string AssetDirectory(const RunnerOptions& options);
// Saves on the desktop and in the headless runner: prefs.json in --data-dir or the default folder,
// written by a thread of its own so that no frame waits on the disk.
std::unique_ptr<Platform::PreferenceStorage> FileStorage(const RunnerOptions& options);

}  // namespace Quillfen::App
