/*
 * Keeps the running scene's objects and carries them from creation through the frame phases to
 * release. Attached components wait in unstarted_ until StartPending starts them, and the update
 * passes skip whatever has not started. Destruction has two stages: Destroy marks the subtree,
 * ends its handles and sends OnDisable at once, while FlushDestroyed later sends OnDestroy and
 * frees the memory, so pointers used by a running pass stay valid until then. Changes of activity
 * in the hierarchy go through PropagateActive, which turns them into OnEnable and OnDisable calls.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/time/Scheduler.h"

namespace Platform {

namespace {
Scene* currentScene = nullptr;
// Objects destroyed in one frame before the destroy lists grow: the first destroy in play (an
// effect that removes itself) allocates no room.
constexpr std::size_t KDestroyRoom = 64;
}  // namespace

Scene* Scene::Current() { return currentScene; }
void Scene::SetCurrent(Scene* scene) { currentScene = scene; }

Scene::Scene(Scheduler& scheduler, TriggerWorld& triggers) : scheduler_(scheduler), triggers_(triggers) {
    destroyQueue_.reserve(KDestroyRoom);
    destroyBatch_.reserve(KDestroyRoom);
}

// Teardown takes the ordinary destroy path, so components still get OnDisable and OnDestroy. The
// scheduler is called on the way and must outlive the scene.
Scene::~Scene() {
    DestroyAll();
    FlushDestroyed();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects_.back();
    object.handleId_ = objectHandles_.Add(&object);
    object.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&object);
    // A child of an inactive parent starts inactive without callbacks: it has no components or
    // children yet, so there is nothing to propagate.
    object.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    if (parent && parent->destroyed_) Destroy(object);  // made by an OnDestroy: goes with its parent
    return object;
}

void Scene::Destroy(SceneObject& object) {
    if (object.destroyed_) return;
    // Marking comes first, so that RefreshActive computes the subtree as inactive and an OnDisable
    // that destroys this object again returns at the check above. Only this object is queued;
    // SayGoodbye reaches its descendants through it.
    object.MarkDestroyed();
    destroyQueue_.push_back(&object);
    PropagateActive(object);
}

void Scene::DestroyAll() {
    // Copied because OnDisable callbacks may create or re-parent roots, which changes roots_
    // during the walk.
    const std::vector<SceneObject*> roots = roots_;
    for (SceneObject* root : roots) Destroy(*root);
}

SceneObject* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (SceneObject* root : roots_) {
        if (root->destroyed_ || root->name_ != rootName) continue;
        // The first live root of that name decides: with two roots "A", "A/B" is searched under
        // the first only, even if just the second has a B.
        return slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
    }
    return nullptr;
}

SceneObject* Scene::ObjectByHandle(HandleId id) const {
    SceneObject* const* object = objectHandles_.Find(id);
    return object ? *object : nullptr;
}

Component* Scene::ComponentByHandle(HandleId id) const {
    Component* const* component = componentHandles_.Find(id);
    return component ? *component : nullptr;
}

namespace detail {
SceneObject* ResolveObject(const Scene* scene, HandleId id) { return scene ? scene->ObjectByHandle(id) : nullptr; }
Component* ResolveComponent(const Scene* scene, HandleId id) { return scene ? scene->ComponentByHandle(id) : nullptr; }
}  // namespace detail

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_)
        if (!object->destroyed_ && object->activeInHierarchy_ && object->tag_ == tag) return object.get();
    return nullptr;
}

void Scene::OnAttached(Component& component, bool awake) {
    // MarkDestroyed has already released the handles of a destroyed object, so a component added
    // that late gets none.
    if (!component.object_->destroyed_) component.handleId_ = componentHandles_.Add(&component);
    components_.push_back(&component);
    unstarted_.push_back(&component);
    if (!component.updateIsEmpty_) updaters_.push_back(&component);
    if (!component.fixedUpdateIsEmpty_) fixedUpdaters_.push_back(&component);
    if (!component.lateUpdateIsEmpty_) lateUpdaters_.push_back(&component);
    startCandidates_ = true;
    ++searchVersion_;
    if (awake) AwakeAndEnable({&component});
}

// Two passes, so that OnEnable can count on the whole batch having had its Awake. Awake also runs
// on inactive objects; only OnEnable depends on activity, judged after the Awakes and so with the
// changes they made.
void Scene::AwakeAndEnable(const std::vector<Component*>& components) {
    startCandidates_ = true;
    for (Component* component : components) {
        if (component->awoken_ || component->destroyed_) continue;
        component->awoken_ = true;
        component->Awake();
    }
    for (Component* component : components)
        if (component->isActiveAndEnabled()) component->OnEnable();
}

void Scene::OnParentChanged(SceneObject& object, SceneObject* /*oldParent*/) { PropagateActive(object); }

void Scene::PropagateActive(SceneObject& object) {
    // Callbacks may change activation again: each call works on its own stretch of the scratch
    // list, read by index because a nested call may grow the list before trimming it back.
    startCandidates_ = true;
    ++searchVersion_;
    const std::size_t first = activeScratch_.size();
    // Settles the flags of the whole subtree before the first callback runs, so no callback sees
    // it half updated.
    object.RefreshActive(activeScratch_);
    const std::size_t end = activeScratch_.size();
    // If this call owns entries 0 to 2 and a callback deactivates two other objects, the nested
    // call uses entries 3 and 4, then trims the list back to 3 and this walk goes on undisturbed.
    for (std::size_t changed = first; changed < end; ++changed) {
        SceneObject* o = activeScratch_[changed];
        const bool active = o->activeInHierarchy_;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& component = *o->components_[i];
            // A component that has not had its Awake gets its first OnEnable from AwakeAndEnable.
            if (!component.awoken_) continue;
            if (active) {
                // Activity is read again because the OnEnable of an earlier component may have
                // deactivated the object; the remaining ones must then not be enabled.
                if (component.enabled_ && o->activeInHierarchy_) component.OnEnable();
            } else {
                // Scheduled work stops for disabled components too; only OnDisable is limited to
                // enabled ones.
                scheduler_.StopAll(component);
                if (component.enabled_) component.OnDisable();
            }
        }
    }
    activeScratch_.resize(first);
}

void Scene::StartPending() {
    if (!startCandidates_) return;
    // Cleared before the walk, so that a Start which attaches or activates something sets it again
    // for the next frame.
    startCandidates_ = false;
    // Components made by a Start wait for the next frame.
    const std::size_t count = unstarted_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = unstarted_[i];
        if (!component || component->started_) continue;
        if (component->destroyed_) {
            unstarted_[i] = nullptr;
            continue;
        }
        // Stays in the list, to be looked at again once something sets startCandidates_.
        if (!component->awoken_ || !component->isActiveAndEnabled()) continue;
        component->started_ = true;
        // Emptied rather than erased, which keeps the indices of the walk right; the erase after
        // the loop closes the gaps.
        unstarted_[i] = nullptr;
        component->Start();
    }
    std::erase(unstarted_, nullptr);
}

template <class Hook, class IsEmpty>
void Scene::RunEach(std::vector<Component*>& list, Hook hook, IsEmpty isEmpty) {
    // Components attached by a hook wait for the next pass; the list may grow meanwhile.
    const std::size_t count = list.size();
    bool dropped = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (!component || !component->started_ || !component->isActiveAndEnabled()) continue;
        hook(*component);
        // Asked only after the hook has run, so a component that was skipped above stays listed.
        if (isEmpty(*component)) {
            list[i] = nullptr;
            dropped = true;
        }
    }
    if (dropped) std::erase(list, nullptr);
}

void Scene::FixedUpdateAll() {
    RunEach(fixedUpdaters_, [](Component& c) { c.FixedUpdate(); }, [](const Component& c) { return c.fixedUpdateIsEmpty_; });
}

void Scene::UpdateAll() {
    RunEach(updaters_, [](Component& c) { c.Update(); }, [](const Component& c) { return c.updateIsEmpty_; });
}

void Scene::LateUpdateAll() {
    RunEach(lateUpdaters_, [](Component& c) { c.LateUpdate(); }, [](const Component& c) { return c.lateUpdateIsEmpty_; });
}

void Scene::FlushDestroyed() {
    if (destroyQueue_.empty()) return;
    // OnDestroy may destroy more objects: keep going until the queue stays empty.
    while (!destroyQueue_.empty()) {
        // Both vectors keep their room, so destroying in play does not allocate.
        destroyBatch_.swap(destroyQueue_);
        // An OnDestroy that destroys something adds to destroyQueue_, not to the batch being
        // walked here, and the outer loop picks it up next.
        for (SceneObject* object : destroyBatch_) SayGoodbye(*object);
        destroyBatch_.clear();
    }
    // One pass over each list, however many objects went: tearing down a big scene stays linear.
    auto isDestroyed = [](const Component* c) { return c && c->gameObject().destroyed_; };
    // These lists must be cleaned before objects_ is, since the test reads the owning object. It
    // goes by the mark and not by the queue: destroying a parent with three children queues one
    // object but removes four.
    std::erase_if(components_, isDestroyed);
    std::erase_if(unstarted_, isDestroyed);
    std::erase_if(updaters_, isDestroyed);
    std::erase_if(fixedUpdaters_, isDestroyed);
    std::erase_if(lateUpdaters_, isDestroyed);
    std::erase_if(roots_, [](const SceneObject* o) { return o->destroyed_; });
    // Only live parents need their child list corrected; a destroyed parent is freed together with
    // its list.
    for (const auto& object : objects_) {
        if (object->destroyed_ && object->parent_ && !object->parent_->destroyed_)
            std::erase(object->parent_->children_, object.get());
    }
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; });
}

void Scene::SayGoodbye(SceneObject& object) {
    // An object destroyed on its own and then again through its parent in the same frame is
    // reached twice, and must get OnDestroy once.
    if (object.goodbyeSaid_) return;
    object.goodbyeSaid_ = true;
    // Children first, so a child's OnDestroy still finds its parent.
    for (std::size_t i = object.children_.size(); i-- > 0;) SayGoodbye(*object.children_[i]);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        // OnDestroy pairs with Awake, so a component that was never awoken gets none, but the
        // scheduler is told about each one before its memory goes.
        if (component.awoken_) component.OnDestroy();
        scheduler_.Forget(component);
    }
}

}  // namespace Platform
