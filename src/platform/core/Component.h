#pragma once
// Base of every scene component: the lifecycle hooks the engine calls, routines and delayed
// calls that belong to the component and end with it.
#include <cstring>
#include <type_traits>

#include "platform/base/HandleTable.h"
#include "platform/time/DelayedCall.h"
#include "platform/time/Routine.h"

namespace Platform {

class Collider2D;
class Fields;
class SceneObject;
class Transform;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component whose type does not override these is left out of the frame's lists (one
    // attached without its type is called once, then left out).
    virtual void Update();
    virtual void FixedUpdate();
    // Each frame after delayed calls and routines: for what must see where the camera ended up.
    virtual void LateUpdate();
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnPointerClick() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The designer fields, declared once; the scene loader sets them by name.
    virtual void Describe(Fields& /*fields*/) {}

    SceneObject& gameObject() const { return *object_; }
    Transform& transform() const;
    template <class T>
    T* GetComponent() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool IsStarted() const { return started_; }
    bool IsDestroyed() const { return destroyed_; }
    // What a Handle to this component keeps.
    HandleId handleId() const { return handleId_; }

    // Marks the frame hooks that T leaves to the base, so the scene never puts the component in
    // those lists (a hook T hides, overloads or makes private counts as its own and is found out
    // by calling it, as for a component attached without its type).
    template <class T>
    void NoteHooksOf() {
        static_assert(std::is_base_of_v<Component, T>);
        updateIsEmpty_ = requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
        fixedUpdateIsEmpty_ = requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; };
        lateUpdateIsEmpty_ = requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };
    }

    // The routine's first step runs inside this call.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls this component's own `method` after `seconds` of game time. Never cancelled; dropped
    // only when the component is destroyed.
    template <class T>
    void Invoke(void (T::*method)(), float seconds) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(sizeof(method) <= sizeof(DelayedMethod::storage));
        DelayedMethod delayed;
        std::memcpy(delayed.storage, &method, sizeof(method));
        delayed.call = [](Component& target, const DelayedMethod& self) {
            if (target.IsDestroyed()) return;
            void (T::*m)();
            std::memcpy(&m, self.storage, sizeof(m));
            (static_cast<T&>(target).*m)();
        };
        ScheduleDelayed(delayed, seconds);
    }

private:
    friend class SceneObject;
    friend class Scene;
    void ScheduleDelayed(const DelayedMethod& method, float seconds);

    SceneObject* object_ = nullptr;
    HandleId handleId_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool updateIsEmpty_ = false;       // the base Update ran: nothing to do per frame
    bool fixedUpdateIsEmpty_ = false;  // the base FixedUpdate ran: nothing to do per step
    bool lateUpdateIsEmpty_ = false;
};

}  // namespace Platform

#include "platform/core/SceneObject.h"

namespace Platform {
inline Transform& Component::transform() const { return object_->transform(); }
inline bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && object_->activeInHierarchy(); }
template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
}  // namespace Platform
