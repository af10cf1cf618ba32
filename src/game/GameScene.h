#pragma once
// What every front end loads before the first frame: the game's data assets and the scene, with
// the game's own scene checks.
#include <optional>
#include <string>

#include "platform/data/SceneLoader.h"

namespace Platform {
class ComponentRegistry;
class Engine;
}  // namespace Platform

namespace Quillfen::GameLogic {

// The game's own checks of a scene, in the order they run.
void AddGameSceneChecks(Platform::SceneLoader& loader);

// Logs what was broken (file, place, reason) and returns nothing, leaving the scene as it was.
// Keep the result as long as the scene: its templates live there.
std::optional<Platform::LoadResult> LoadGameScene(Platform::Engine& engine, const Platform::ComponentRegistry& registry,
                                                  const std::string& scenePath);

}  // namespace Quillfen::GameLogic
