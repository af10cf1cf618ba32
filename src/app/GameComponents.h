#pragma once
namespace Platform {
class ComponentRegistry;
}

namespace Quillfen::App {

// Every component type a scene file may name: the engine's and the game's.
void RegisterGameComponents(Platform::ComponentRegistry& registry);

}  // namespace Quillfen::App
