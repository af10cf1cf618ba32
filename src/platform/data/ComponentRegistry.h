#pragma once
// Component types by the names the scene file uses. The app owns one, registers the engine's
// components (RegisterPlatformComponents) and the game's, and hands it to the scene loader.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"

namespace Platform {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // False, and the first registration stays, when the name is taken: two types must not share
    // a name in the scene file.
    template <class T>
    bool Register(std::string typeName) {
        static_assert(std::is_base_of_v<Component, T>, "only components go into a scene file");
        static_assert(std::is_default_constructible_v<T>, "the loader creates components without arguments");
        return Add(std::move(typeName), [] {
            auto component = std::make_unique<T>();
            component->template NoteHooksOf<T>();
            return std::unique_ptr<Component>(std::move(component));
        });
    }
    bool Add(std::string typeName, Factory factory);

    // nullptr for an unknown name.
    const Factory* Find(std::string_view typeName) const;
    std::vector<std::string_view> TypeNames() const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

// The engine's own components: Animator, Camera, Collider2D, Joystick, Light2D, ParticleEffect,
// Rigidbody2D, SpriteRenderer.
void RegisterPlatformComponents(ComponentRegistry& registry);

}  // namespace Platform
