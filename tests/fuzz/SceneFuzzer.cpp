// Any scene file, read with every component the game registers: loading never crashes, and a
// refused file leaves the scene as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/GameComponents.h"
#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "sandbox/SandboxComponents.h"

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
    const Platform::LoadResult result = Platform::LoadSceneFromText(
        engine.scene(), registry, std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    if (!result.ok() && engine.scene().ObjectCount() != 0) std::abort();
    return 0;
}
