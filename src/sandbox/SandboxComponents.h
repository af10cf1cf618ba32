#pragma once
namespace Platform {
class ComponentRegistry;
}

namespace Quillfen::Sandbox {

// The sandbox scene's own component types, beside the game's.
void RegisterSandboxComponents(Platform::ComponentRegistry& registry);

}  // namespace Quillfen::Sandbox
