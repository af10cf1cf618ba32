// Any scene file, read with every component the game registers and the game's checks of what a
// scene may cost: loading never crashes, a refused file leaves the scene as it was, and a loaded
// one plays a few frames with the joystick held, pushed about and let go without crashing or
// hanging (libFuzzer's timeout catches a frame that never ends).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/GameComponents.h"
#include "game/GameScene.h"
#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "sandbox/SandboxComponents.h"

namespace {

constexpr float KFrame = 1.0f / 60.0f;  // seconds

void PlayAFewFrames(Platform::Engine& engine) {
    Platform::InputQueue& input = engine.input();
    engine.Tick(KFrame);
    input.PointerDown(1, {200, 500});
    engine.Tick(KFrame);
    input.PointerMove(1, {320, 420});
    input.Keys({1, 0.5f});
    engine.Tick(KFrame);
    input.Stick({-1, 1});
    input.PointerMove(1, {90, 640});
    engine.Tick(0.25f);  // a long frame: several physics steps
    input.PointerUp(1, {90, 640});
    input.Keys({0, 0});
    engine.Tick(KFrame);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Platform::ComponentRegistry registry = [] {
        Platform::ComponentRegistry all;
        Quillfen::GameLogic::RegisterGameComponents(all);
        Quillfen::Sandbox::RegisterSandboxComponents(all);
        return all;
    }();
    Platform::LogCapture quiet;
    Platform::EngineSettings settings;
    settings.assetRoot = DUSKCROW_ASSET_DIR;
    Platform::Engine engine(settings);
    Platform::SceneLoader loader(registry);
    Quillfen::GameLogic::AddGameSceneChecks(loader);
    const Platform::LoadResult result =
        loader.LoadFromText(engine.scene(), std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    if (!result.ok()) {
        if (engine.scene().ObjectCount() != 0) std::abort();
        return 0;
    }
    PlayAFewFrames(engine);
    return 0;
}
