#include "app/HeadlessRunner.h"

#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "app/GameComponents.h"
#include "app/GameScene.h"
#include "app/InputScript.h"
#include "app/StateDump.h"
#include "backends/posix/FilePreferenceStorage.h"
#include "platform/AudioRecordingDevice.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/HapticsRecordingDevice.h"
#include "platform/Log.h"
#include "platform/UIInput.h"

namespace Quillfen::App {
namespace {

constexpr float KFrameTime = 1.0f / 60.0f;  // seconds; the runner's fixed frame

std::string DefaultScenePath(const RunnerOptions& options) {
    const std::string assets = options.assetDir.value_or(DUSKCROW_ASSET_DIR);
    return assets + "/scenes/world.json";
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<InputScriptPlayer> LoadScript(const std::string& path, std::string& error) {
    const auto text = ReadFile(path);
    if (!text) {
        error = path + ": cannot read the script";
        return std::nullopt;
    }
    ScriptResult script = ParseInputScript(*text);
    if (!script.error.empty()) {
        error = path + ": " + script.error;
        return std::nullopt;
    }
    return InputScriptPlayer(std::move(script.events));
}

}  // namespace

int RunHeadless(const RunnerOptions& options, std::ostream& out) {
    std::optional<InputScriptPlayer> script;
    if (options.script) {
        std::string error;
        script = LoadScript(*options.script, error);
        if (!script) {
            Platform::Log::Error(error);
            return 1;
        }
    }

    // No sound card and no phone here: what the game plays and vibrates is only written down.
    Platform::AudioRecordingDevice audio;
    Platform::ScopedAudioDevice audioScope(audio);
    Platform::HapticsRecordingDevice haptics;
    Platform::ScopedHapticsDevice hapticsScope(haptics);

    const std::string dataDir = options.dataDir.value_or(Platform::DefaultDataDirectory());
    Platform::EngineSettings settings;
    settings.seed = options.seed;
    settings.assetRoot = options.assetDir.value_or(DUSKCROW_ASSET_DIR);
    Platform::Engine engine(settings, std::make_unique<Platform::PreferenceStore>(
                                          std::make_unique<Platform::FilePreferenceStorage>(dataDir)));

    Platform::ComponentRegistry registry;
    RegisterGameComponents(registry);
    const std::string scenePath = options.scene.value_or(DefaultScenePath(options));
    const std::optional<Platform::LoadResult> loaded = LoadGameScene(engine, registry, scenePath);
    if (!loaded) return 1;
    if (script) {
        if (auto problem = script->Check(engine.scene())) {
            Platform::Log::Error(*options.script + ": " + *problem);
            return 1;
        }
    }

    // Taps reach the UI as a finger's would, through the scene's routing.
    Platform::UIInput ui(engine.scene());
    if (script) script->UseUIInput(&ui);
    for (int frame = 0; frame < options.frames; ++frame) {
        if (script) {
            if (auto problem = script->ApplyDue(engine.scene(), engine.clock().time())) {
                Platform::Log::Error(*options.script + ": " + *problem);
                return 1;
            }
        }
        engine.Tick(KFrameTime);
    }

    out << "ran " << options.frames << " frames (" << std::fixed << std::setprecision(2) << engine.clock().time()
        << " s of game time) on " << scenePath << ", seed " << options.seed << ", "
        << engine.scene().ObjectCount() << " objects\n";
    if (options.dumpState) out << DumpState(engine).dump() << "\n";
    engine.prefs().Save();
    return 0;
}

}  // namespace Quillfen::App
