#pragma once
namespace Platform {
class ComponentRegistry;
}

namespace Quillfen::GameLogic {

// Every component type the game's scene files may name: the engine's and the game's.
void RegisterGameComponents(Platform::ComponentRegistry& registry);

}  // namespace Quillfen::GameLogic
