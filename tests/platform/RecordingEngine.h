#pragma once
// An engine as the headless runner makes one, for tests that listen to it: recording audio and
// haptics devices installed for the fixture's life, the log captured, a store of its own in
// memory (a new player's, or what an earlier run saved) and a scene loaded with the component
// types and checks the test gives, its templates kept as long as the scene. Frames are 1/60 s.
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "backends/headless/AudioRecordingDevice.h"
#include "backends/headless/HapticsRecordingDevice.h"
#include "platform/base/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/store/MemoryPreferenceStorage.h"
#include "platform/store/PreferenceStore.h"

namespace DuskCrowTest {

// The recording devices alone, for tests whose engine something else makes.
struct RecordingDevices {
    RecordingDevices() : audioScope(audio), hapticsScope(haptics) {}

    Platform::AudioRecordingDevice audio;
    Platform::ScopedAudioDevice audioScope;
    Platform::HapticsRecordingDevice haptics;
    Platform::ScopedHapticsDevice hapticsScope;
};

class RecordingEngine : public RecordingDevices {
public:
    static constexpr float dt = 1.0f / 60.0f;

    static Platform::EngineSettings GameAssets() {
        Platform::EngineSettings settings;
        settings.assetRoot = DUSKCROW_ASSET_DIR;
        return settings;
    }

    // A new engine on `saved` (nothing: a new player's store); an earlier one goes first.
    Platform::Engine& Start(Platform::EngineSettings settings = GameAssets(), const std::string& saved = "") {
        engine.reset();
        auto memory = saved.empty() ? std::make_unique<Platform::MemoryPreferenceStorage>()
                                    : std::make_unique<Platform::MemoryPreferenceStorage>(saved);
        storage = memory.get();
        engine = std::make_unique<Platform::Engine>(settings, std::make_unique<Platform::PreferenceStore>(std::move(memory)));
        return *engine;
    }

    // Use as ASSERT_TRUE(LoadText(...)) so a scene the loader refuses stops the test with its reason.
    ::testing::AssertionResult LoadText(std::string_view text, const std::string& name) {
        return Kept(loader.LoadFromText(engine->scene(), text, name));
    }
    ::testing::AssertionResult LoadFile(const std::string& path) { return Kept(loader.Load(engine->scene(), path)); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Tick(dt);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // What the store last flushed; null before the first flush.
    nlohmann::json Saved() const { return storage->text() ? nlohmann::json::parse(*storage->text()) : nlohmann::json(); }

    Platform::LogCapture log;
    Platform::ComponentRegistry registry;    // the types the test's scenes may name
    Platform::SceneLoader loader{registry};  // with the scene checks the test adds
    std::shared_ptr<const Platform::TemplateLibrary> templates;  // outlives the scene built from it
    std::unique_ptr<Platform::Engine> engine;
    Platform::MemoryPreferenceStorage* storage = nullptr;

private:
    ::testing::AssertionResult Kept(const Platform::LoadResult& result) {
        if (!result.ok()) return ::testing::AssertionFailure() << result.error->ToString();
        templates = result.templates;
        return ::testing::AssertionSuccess();
    }
};

}  // namespace DuskCrowTest
