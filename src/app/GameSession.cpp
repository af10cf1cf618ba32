/*
 * Builds one playable game from the run's options and then advances it frame by frame. Start reads
 * the input script first, builds the engine over the given storage, registers component types,
 * loads the scene and checks the script against it; a null result means the script or the scene
 * was refused. Frame is the step through which game time passes: due script events, one engine
 * tick, then a look at whether saves still succeed. DisplayFrame sits on top and turns real time
 * into one Frame or several fixed ones, with the autopilot's step before each while it has the
 * controls.
 */
#include "app/GameSession.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app/AutopilotDriver.h"
#include "app/RecordedFeedback.h"
#include "app/SaveFailureNote.h"
#include "backends/posix/BackgroundPreferenceStorage.h"
#include "backends/posix/ExecutableDirectory.h"
#include "backends/posix/FilePreferenceStorage.h"
#include "game/GameComponents.h"
#include "game/GameScene.h"
#include "platform/audio/AudioDevice.h"
#include "platform/base/FileBytes.h"
#include "platform/base/Log.h"
#include "platform/render/Renderer.h"
#include "platform/resources/AssetManifest.h"
#include "platform/store/PreferenceStore.h"
#include "progress/DataManager.h"
#include "sandbox/SandboxComponents.h"

namespace Quillfen::App {
namespace {

// An empty optional makes Start give up. A script with no events is still a valid player, finished
// from the outset.
std::optional<InputScriptPlayer> LoadScript(const std::string& path) {
    ScriptResult script = LoadInputScript(path);
    if (!script.error.empty()) {
        Platform::Log::Error(script.error);
        return std::nullopt;
    }
    return InputScriptPlayer(std::move(script.events));
}

}  // namespace

// A folder given in the options wins and is not checked for existence. The error_code overload
// keeps a failed lookup from throwing: it counts as no directory, and the relative name is
// returned.
std::string AssetDirectory(const RunnerOptions& options) {
    if (options.assetDir) return *options.assetDir;
    // Beside the program (the build tree holds a link there), else in the working folder.
    if (const std::optional<std::string> programDir = Platform::ExecutableDirectory()) {
        const std::string beside = *programDir + "/assets";
        std::error_code error;
        if (std::filesystem::is_directory(beside, error)) return beside;
    }
    return "assets";
}

// The argument of value_or is evaluated first, so DefaultDataDirectory runs even when a data
// folder was given.
std::unique_ptr<Platform::PreferenceStorage> FileStorage(const RunnerOptions& options) {
    return std::make_unique<Platform::BackgroundPreferenceStorage>(
        std::make_unique<Platform::FilePreferenceStorage>(options.dataDir.value_or(Platform::DefaultDataDirectory())));
}

namespace {

// Before the scene loads, so that its music and pictures wait for their files instead of failing.
void ExpectLaterFiles(const std::string& listFile, Platform::Resources& resources) {
    const std::optional<std::string> text = Platform::ReadFileBytes(listFile).bytes;
    if (!text) return;  // nothing comes later
    // With exceptions off, broken JSON becomes a discarded value, which is no array and so ends in
    // the same error as a wrong shape. One entry without a path refuses the whole list before
    // anything is registered.
    const nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    const auto named = [](const nlohmann::json& file) { return file.is_object() && file.contains("path") && file["path"].is_string(); };
    if (!list.is_array() || !std::all_of(list.begin(), list.end(), named)) {
        Platform::Log::Error(listFile + " is no list of {\"path\", \"width\", \"height\"}; nothing is awaited");
        return;
    }
    for (const nlohmann::json& file : list)
        resources.ExpectLater(file["path"].get<std::string>(), file.value("width", 0), file.value("height", 0));
}

}  // namespace

std::unique_ptr<GameSession> GameSession::Start(const RunnerOptions& options,
                                                std::unique_ptr<Platform::PreferenceStorage> storage) {
    // The constructor is private, so make_unique cannot reach it. An early return below destroys a
    // half-built session, which the destructor allows: resetting an empty pointer does nothing.
    std::unique_ptr<GameSession> session(new GameSession());
    if (options.script) {
        session->script_ = LoadScript(*options.script);
        if (!session->script_) return nullptr;
        session->scriptPath_ = *options.script;
    }

    const std::string assets = AssetDirectory(options);
    Platform::EngineSettings settings;
    settings.seed = options.seed;
    settings.assetRoot = assets;
    settings.prefersReducedMotion = options.prefersReducedMotion;
    settings.skipUnseenWork = options.skipUnseenWork;
    settings.deviceLanguages = options.deviceLanguages;
    // Another folder is someone's own set of assets; the shipped one must hold what was built.
    if (!options.assetDir) settings.assetManifest = &Platform::AssetManifest::Shipped();
    session->seed_ = options.seed;
    session->engine_ = std::make_unique<Platform::Engine>(
        settings, std::make_unique<Platform::PreferenceStore>(std::move(storage)));

    if (options.awaitedFiles) ExpectLaterFiles(*options.awaitedFiles, session->engine_->resources());

    // Both sets must be in the registry before LoadGameScene, which is handed it to build the
    // scene's components.
    GameLogic::RegisterGameComponents(session->registry_);
    Sandbox::RegisterSandboxComponents(session->registry_);
    // A scene from the options is taken as written, without the asset folder in front.
    session->scenePath_ = options.scene.value_or(assets + "/scenes/world.json");
    session->loaded_ = GameLogic::LoadGameScene(*session->engine_, session->registry_, session->scenePath_);
    if (!session->loaded_) return nullptr;
    session->engine_->SetJoystickOptions(GameLogic::DataManager::GetJoystickOptions());
    // Decoded now, not in the frame that first plays them.
    Platform::AudioDevice::Current().PreloadHeldClips();
    // This has to wait for the loaded scene, and it ends a mismatched run before its first frame.
    if (session->script_) {
        if (auto problem = session->script_->Check(session->engine_->scene())) {
            Platform::Log::Error(session->scriptPath_ + ": " + *problem);
            return nullptr;
        }
    }
    return session;
}

// Left alone, members are destroyed in reverse order of declaration, and loaded_ is declared after
// engine_, so the templates would go first. The explicit resets fix the order as autopilot,
// engine, templates; keep it when adding members that point into the scene.
GameSession::~GameSession() {
    autopilot_.reset();
    // The scene's components go while the templates they came from are still there.
    engine_.reset();
}

void GameSession::StartAutopilot(Autopilot::Autopilot::Style style) {
    autopilot_ = std::make_unique<AutopilotDriver>(*this, style);
}

bool GameSession::DisplayFrame(float realSeconds) {
    // Before the engine drains the queue: the player's first touch already goes to the game.
    if (autopilot_) autopilot_->WatchForPlayer(engine_->input());
    const bool piloted = autopilot_ && autopilot_->InControl();
    if (!piloted && !ScriptPlaying()) {
        // Left-over time is dropped here, or it would count towards fixed frames if the autopilot
        // started later.
        unplayedSeconds_ = 0;
        return Frame(realSeconds);
    }
    constexpr int KMostFramesPerDisplay = 4;
    // At 144 Hz a call adds about 0.0069 s, so two calls run nothing and the third, at 0.0208 s,
    // runs one frame and keeps 0.0042 s. A stall of 0.5 s is cut to 0.0667 s, at most four frames.
    unplayedSeconds_ = std::min(unplayedSeconds_ + realSeconds, KMostFramesPerDisplay * KFixedFrame);
    while (unplayedSeconds_ >= KFixedFrame) {
        unplayedSeconds_ -= KFixedFrame;
        if (piloted) autopilot_->Step();
        if (!Frame(KFixedFrame)) return false;
    }
    return true;
}

std::span<const Platform::OverlayShape> GameSession::OverlayShapes(int screenHeight) {
    return overlay_.Shapes(*engine_, screenHeight);
}

bool GameSession::Frame(float realSeconds) {
    if (script_) {
        // Events go in before the tick so that its input phase sees them; on an error the tick is
        // skipped.
        if (auto problem = script_->ApplyDue(*engine_)) {
            Platform::Log::Error(scriptPath_ + ": " + *problem);
            return false;
        }
    }
    engine_->Tick(realSeconds);
    // Storage that is full or refused: the player learns that progress is not kept.
    if (!saveFailureShown_ && !engine_->prefs().CheckWrites()) {
        ShowSaveFailureNote(engine_->scene());
        saveFailureShown_ = true;
    }
    return true;
}

bool GameSession::SaveAtExit() {
    Platform::PreferenceStore& prefs = engine_->prefs();
    // Saving comes before the wait, so that the wait covers this last write too.
    prefs.Save();
    // The store has said why; a run whose progress is not on disk must not look like a success.
    if (prefs.WaitForWrites()) return true;
    Platform::Log::Error("the progress of this run could not be saved");
    return false;
}

void GameSession::PrepareTextures(Platform::Renderer& renderer) const {
    renderer.PrepareTextures(engine_->resources().TextureFiles());
}

nlohmann::ordered_json GameSession::DumpState() { return GameLogic::DumpState(*engine_, RecordedFeedback()); }

std::string GameSession::RanText(int frames) const {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(engine_->clock().time()));
    return "ran " + std::to_string(frames) + " frames (" + seconds + " s of game time)";
}

}  // namespace Quillfen::App
