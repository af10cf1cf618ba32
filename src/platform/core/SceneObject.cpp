/*
 * Holds an object's place in the hierarchy and the state that follows from it. Changes to the own
 * flag or the parent are recorded here and then handed to the Scene, which calls back into
 * RefreshActive and sends the component callbacks. The links run both ways: parent_ must agree
 * with the one list that holds the object, either the parent's children_ or the scene's roots_.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace Platform {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

// Defined here because freeing the components needs the full Component type, which the header only
// declares.
SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent the own flag changes but the result does not, so no callback runs
    // until the parent is activated.
    scene_->PropagateActive(*this);
}

void SceneObject::RefreshActive(std::vector<SceneObject*>& changed) {
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    const bool now = activeSelf_ && parentActive && !destroyed_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.push_back(this);
    }
    // Children come after their parent's flag is set, because each reads it. Only objects whose
    // result flipped are listed: a child switched off by its own flag stays out when its parent is
    // activated.
    for (SceneObject* child : children_) child->RefreshActive(changed);
}

void SceneObject::SetTag(std::string tag) {
    tag_ = std::move(tag);
    ++scene_->searchVersion_;
}

void SceneObject::MarkDestroyed() {
    destroyed_ = true;
    // Handles stop resolving here, while the memory stays until Scene::FlushDestroyed.
    scene_->objectHandles_.Release(handleId_);
    for (auto& component : components_) {
        component->destroyed_ = true;
        scene_->componentHandles_.Release(component->handleId_);
    }
    for (SceneObject* child : children_) child->MarkDestroyed();
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // World values are read before the links change, as they depend on the old parent.
    const Vec3 worldPosition = transform_.position();
    const float worldRotation = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();

    SceneObject* oldParent = parent_;
    auto& oldSiblings = oldParent ? oldParent->children_ : scene_->roots_;
    std::erase(oldSiblings, this);
    parent_ = parent;
    (parent ? parent->children_ : scene_->roots_).push_back(this);
    transform_.MarkDirty();

    if (worldPositionStays) {
        transform_.SetPosition(worldPosition);
        transform_.SetRotation(worldRotation);
        const Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3{1, 1, 1};
        auto safeDivide = [](float a, float b) { return b != 0 ? a / b : a; };
        // The scale is set as a local value, so the parent's is divided out: world scale 6 under a
        // parent of scale 2 becomes 3. On an axis where the parent's scale is 0, the world value
        // is taken as it is.
        transform_.SetLocalScale({safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                                  safeDivide(worldScale.z, parentScale.z)});
    }
    // Comes last, so that callbacks find the new parent and the final placement.
    scene_->OnParentChanged(*this, oldParent);
}

// Destroyed siblings still count until the flush removes them. An object missing from its list
// gives -1.
int SceneObject::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

SceneObject* SceneObject::Find(std::string_view path) {
    SceneObject* current = this;
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        SceneObject* next = nullptr;
        // Takes the first live child of that name and never goes back to try a later one with the
        // same name.
        for (SceneObject* child : current->children_)
            if (!child->destroyed_ && child->name_ == part) {
                next = child;
                break;
            }
        current = next;
    }
    return current;
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

Component& SceneObject::AttachComponent(std::unique_ptr<Component> component, bool awake) {
    Component& ref = *component;
    // The owner and the place in components_ are set before OnAttached, which reads the owner and
    // may run Awake, where the component can already be looked up on its object.
    ref.object_ = this;
    components_.push_back(std::move(component));
    scene_->OnAttached(ref, awake);
    return ref;
}

}  // namespace Platform
