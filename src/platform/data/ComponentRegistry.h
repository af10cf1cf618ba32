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
#include "platform/core/Fields.h"
#include "platform/input/JoystickListener.h"
#include "platform/ui/ButtonListener.h"

namespace Platform {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    struct Type {
        Factory create;
        std::vector<const void*> listens;  // the KListenerKey of each listener interface it implements
    };

    // False, and the first registration stays, when the name is taken: two types must not share
    // a name in the scene file.
    template <class T>
    bool Register(std::string typeName) {
        static_assert(std::is_base_of_v<Component, T>, "only components go into a scene file");
        static_assert(std::is_default_constructible_v<T>, "the loader creates components without arguments");
        Type type;
        type.create = [] {
            auto component = std::make_unique<T>();
            component->template NoteHooksOf<T>();
            return std::unique_ptr<Component>(std::move(component));
        };
        if constexpr (std::is_base_of_v<ButtonListener, T>) type.listens.push_back(&KListenerKey<ButtonListener>);
        if constexpr (std::is_base_of_v<JoystickListener, T>) type.listens.push_back(&KListenerKey<JoystickListener>);
        return Add(std::move(typeName), std::move(type));
    }
    bool Add(std::string typeName, Type type);

    // nullptr for an unknown name.
    const Type* Find(std::string_view typeName) const;
    std::vector<std::string_view> TypeNames() const;

private:
    std::map<std::string, Type, std::less<>> types_;
};

// The engine's own components: Animator, Camera, Collider2D, Joystick, Light2D, ParticleEffect,
// Rigidbody2D, SpriteRenderer.
void RegisterPlatformComponents(ComponentRegistry& registry);

}  // namespace Platform
