#pragma once
// An object of the scene: a name, a tag, an own active flag, a place in the hierarchy, a
// transform and the components it owns. The Scene creates and frees objects.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/HandleTable.h"
#include "platform/core/Transform.h"

namespace Platform {

class Component;
class Scene;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Active in hierarchy = the own flag and every parent's, and not destroyed.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }
    // What a Handle<SceneObject> keeps.
    HandleId handleId() const { return handleId_; }

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    // Room for this many children, so that parenting to this object in play allocates nothing.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    // Re-parents under `parent` (nullptr: a root), at the end of its children. With
    // `worldPositionStays` the world placement is kept, otherwise the local one.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    int SiblingIndex() const;
    // A descendant by "/"-separated names; "" is this object.
    SceneObject* Find(std::string_view path);
    std::string Path() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    // Creates the component, calls Awake, then OnEnable when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        ref.template NoteHooksOf<T>();
        AttachComponent(std::move(component), true);
        return ref;
    }
    // Takes ownership without lifecycle calls; the scene loader awakes a whole batch at once.
    Component& AttachComponent(std::unique_ptr<Component> component, bool awake);

    // The first component that is a T. Components are only ever added at the end, so a found one
    // stays the answer; the last few answers are remembered, as scripts ask every frame.
    template <class T>
    T* GetComponent() const {
        const void* key = &KLookupKey<T>;
        for (const Lookup& lookup : lookups_)
            if (lookup.key == key && (lookup.found || lookup.componentCount == components_.size()))
                return static_cast<T*>(lookup.found);
        T* found = nullptr;
        for (const auto& component : components_)
            if ((found = dynamic_cast<T*>(component.get()))) break;
        Remember(key, found);
        return found;
    }
    // The first T that `accept` takes. The remembered first T is asked before the others, since it
    // is nearly always the one wanted (the enabled camera, the enabled canvas).
    template <class T, class Accept>
    T* GetComponentWhere(Accept accept) const {
        T* first = GetComponent<T>();
        if (!first || accept(*first)) return first;
        for (const auto& component : components_)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && accept(*typed)) return typed;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* found = o->GetComponent<T>()) return found;
        return nullptr;
    }
    // Self included, in scene order (depth first).
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& component : components_)
            if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
        for (const SceneObject* child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    template <class T>
    static constexpr char KLookupKey = 0;  // its address names T
    struct Lookup {
        const void* key = nullptr;
        void* found = nullptr;          // a T*, or nullptr for "none"
        std::size_t componentCount = 0;  // how many there were when "none" was the answer
    };
    void Remember(const void* key, void* found) const {
        lookups_[nextLookup_] = {key, found, components_.size()};
        nextLookup_ = static_cast<std::uint8_t>((nextLookup_ + 1) % lookups_.size());
    }

    void RefreshActive(std::vector<SceneObject*>& changed);
    void MarkDestroyed();

    Scene* scene_;
    HandleId handleId_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool goodbyeSaid_ = false;  // OnDestroy has run for its components
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::array<Lookup, 4> lookups_{};
    mutable std::uint8_t nextLookup_ = 0;
};

}  // namespace Platform
