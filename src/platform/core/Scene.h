#pragma once
// Owns every object of the running game and runs the component phases of a frame. Iteration
// tolerates objects created, destroyed or (de)activated inside callbacks.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/HandleTable.h"
#include "platform/core/Component.h"

namespace Platform {

class Component;
class Scheduler;
class TriggerWorld;

class Scene {
public:
    Scene(Scheduler& scheduler, TriggerWorld& triggers);
    // The running engine's scene, set by the engine like Clock::Current.
    static Scene* Current();
    static void SetCurrent(Scene* scene);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Deactivates at once; frees at the end of the frame.
    void Destroy(SceneObject& object);
    void DestroyAll();

    const std::vector<SceneObject*>& roots() const { return roots_; }
    // "Root/Child/Grandchild" from the roots.
    SceneObject* Find(std::string_view path) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindComponent() const {
        for (Component* component : components_)
            if (auto* typed = dynamic_cast<T*>(component); typed && !component->IsDestroyed()) return typed;
        return nullptr;
    }
    std::size_t ObjectCount() const { return objects_.size(); }
    // What a Handle resolves to: nullptr once the object is destroyed.
    SceneObject* ObjectByHandle(HandleId id) const;
    Component* ComponentByHandle(HandleId id) const;

    Scheduler& scheduler() const { return scheduler_; }
    TriggerWorld& triggers() const { return triggers_; }
    // While true (the default), what is only seen (a glow's flicker, a halo's pulse, a sprite kept
    // upright) does no work while it is off screen; false does it all, for comparing.
    bool skipsUnseenWork() const { return skipsUnseenWork_; }
    void SetSkipsUnseenWork(bool skips) { skipsUnseenWork_ = skips; }

    // Counts the changes that can alter what a search by tag, activity or enabled state finds: a
    // component attached or (dis)enabled, an object (de)activated, moved to another parent,
    // destroyed or given another tag. A lookup is kept while this stands still.
    std::uint64_t searchVersion() const { return searchVersion_; }
    // The last lookup kept this way, whose answer is only valid while searchVersion() is `at`.
    struct KeptLookup {
        Component* found = nullptr;
        std::uint64_t at = UINT64_MAX;
    };
    KeptLookup& mainCameraLookup() const { return mainCameraLookup_; }

    // Frame phases, run by Engine::Tick in this order.
    void StartPending();
    void FixedUpdateAll();
    void UpdateAll();
    void LateUpdateAll();
    void FlushDestroyed();

    // Lifecycle calls for a batch of new components (the loader builds a whole tree first).
    void AwakeAndEnable(const std::vector<Component*>& components);

private:
    friend class SceneObject;
    friend class Component;
    // Calls `hook` on the started, active components of `list`, and leaves out for good those
    // whose hook turned out to be the empty base one (`isEmpty`).
    template <class Hook, class IsEmpty>
    void RunEach(std::vector<Component*>& list, Hook hook, IsEmpty isEmpty);
    void OnAttached(Component& component, bool awake);
    void OnParentChanged(SceneObject& object, SceneObject* oldParent);
    void PropagateActive(SceneObject& object);
    // OnDestroy for the subtree, once; the memory goes at the end of the flush.
    void SayGoodbye(SceneObject& object);

    Scheduler& scheduler_;
    // Before the objects, so that handles still resolve while the objects are freed.
    HandleTable<SceneObject*> objectHandles_;
    HandleTable<Component*> componentHandles_;
    TriggerWorld& triggers_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<Component*> components_;
    std::vector<Component*> unstarted_;
    // Only the components with per-frame work, in attach order like components_.
    std::vector<Component*> updaters_;
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> lateUpdaters_;
    // Something was attached, awoken, activated or enabled since the last StartPending walk; until
    // then every unstarted component is known to be waiting for one of those.
    bool startCandidates_ = false;
    std::uint64_t searchVersion_ = 0;
    mutable KeptLookup mainCameraLookup_;
    bool skipsUnseenWork_ = true;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<SceneObject*> destroyBatch_;  // the part of the queue being flushed
    std::vector<SceneObject*> activeScratch_;
};

}  // namespace Platform
