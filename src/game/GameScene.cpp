/*
 * Loads the crow's data, then the scene under the game's own checks, then mends the saved progress
 * to fit the mountains in that scene. The order matters: a failure in either load is logged and
 * returns before the later steps run, and the mending needs the MountainManager that the loaded
 * scene provides.
 */
#include "game/GameScene.h"

#include "crow/CrowData.h"
#include "crow/GameplayManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "progress/DataManager.h"
#include "world/LightPointManager.h"
#include "world/MountainManager.h"

namespace Quillfen::GameLogic {

void AddGameSceneChecks(Platform::SceneLoader& loader) {
    loader.AddValidator(&::MountainManager::CheckScene);
    loader.AddValidator(&GameplayManager::CheckScene);
    loader.AddValidator(&LightPointManager::CheckScene);
}

std::optional<Platform::LoadResult> LoadGameScene(Platform::Engine& engine, const Platform::ComponentRegistry& registry,
                                                  const std::string& scenePath) {
    // A broken asset stops the run here; a missing one leaves the defaults (with a warning).
    Platform::LoadError dataError;
    // ReadText serves only to tell whether the asset can be read; when it cannot, the && skips
    // Load and the missing file is not an error.
    if (engine.resources().ReadText(Data::CrowData::KAssetPath) &&
        !Data::CrowData::Load(engine.resources(), Data::CrowData::KAssetPath, dataError)) {
        Platform::Log::Error("cannot load the crow's data: " + dataError.ToString());
        return std::nullopt;
    }

    Platform::SceneLoader loader(registry);
    AddGameSceneChecks(loader);
    Platform::LoadResult loaded = loader.Load(engine.scene(), scenePath);
    if (!loaded.ok()) {
        Platform::Log::Error("cannot load the scene: " + loaded.error->ToString());
        return std::nullopt;
    }
    // Before anything reads the progress or saves over it.
    if (const ::MountainManager* mountains = ::MountainManager::Instance) DataManager::MendProgress(mountains->MountainIndices());
    // Also reached when the scene has no MountainManager; the progress is then left as it was.
    return loaded;
}

}  // namespace Quillfen::GameLogic
