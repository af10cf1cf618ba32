#pragma once
// A scene object or component that something holds on to across frames. get() is nullptr once
// the object is destroyed (a component goes with its object), also when its memory or its slot
// has been reused since. Valid while its scene lives.
#include <type_traits>

#include "platform/base/HandleTable.h"

namespace Platform {

class Component;
class Scene;
class SceneObject;

namespace detail {
SceneObject* ResolveObject(const Scene* scene, HandleId id);
Component* ResolveComponent(const Scene* scene, HandleId id);
}  // namespace detail

template <class T>
class Handle {
    static constexpr bool KIsObject = std::is_same_v<std::remove_const_t<T>, SceneObject>;

public:
    Handle() = default;
    explicit Handle(T& target) : scene_(&SceneOf(target)), id_(target.handleId()) {}
    // An empty handle for nullptr.
    static Handle Of(T* target) { return target ? Handle(*target) : Handle(); }

    T* get() const {
        if constexpr (KIsObject)
            return detail::ResolveObject(scene_, id_);
        else
            return static_cast<T*>(detail::ResolveComponent(scene_, id_));
    }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle&) const = default;

private:
    static Scene& SceneOf(T& target) {
        if constexpr (KIsObject)
            return target.scene();
        else
            return target.gameObject().scene();
    }

    const Scene* scene_ = nullptr;
    HandleId id_;
};

}  // namespace Platform
