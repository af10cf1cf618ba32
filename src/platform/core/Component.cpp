/*
 * Turns a component on or off, running its hooks at once, and hands its routines and delayed calls
 * to the scheduler of its object's scene.
 */
#include "platform/core/Component.h"

#include "platform/core/Scene.h"
#include "platform/time/Scheduler.h"

namespace Platform {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    ++object_->scene().searchVersion_;
    // Before awoken_ is set, or under an inactive object, the flag changes but no hook runs.
    if (!awoken_ || !object_->activeInHierarchy()) return;
    if (enabled) object_->scene().startCandidates_ = true;
    if (enabled)
        OnEnable();
    else
        OnDisable();
}

// An override that calls this base version also marks its own hook as empty.
void Component::Update() { updateIsEmpty_ = true; }

void Component::FixedUpdate() { fixedUpdateIsEmpty_ = true; }

void Component::LateUpdate() { lateUpdateIsEmpty_ = true; }

RoutineHandle Component::StartRoutine(Routine routine) {
    // An inactive object cannot run routines; the routine is dropped unstarted.
    if (!object_->activeInHierarchy()) return {};
    return object_->scene().scheduler().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { object_->scene().scheduler().Stop(handle); }

void Component::StopAllRoutines() { object_->scene().scheduler().StopAll(*this); }

void Component::ScheduleDelayed(const DelayedMethod& method, float seconds) {
    // Checked again in Invoke's callback, since the component may be destroyed during the wait.
    if (destroyed_) return;
    object_->scene().scheduler().Schedule(*this, method, seconds);
}

}  // namespace Platform
