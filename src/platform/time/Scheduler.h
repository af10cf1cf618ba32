#pragma once
// Runs the routines and delayed calls of the engine's components on game time.
#include <cstdint>
#include <vector>

#include "platform/time/DelayedCall.h"
#include "platform/time/Routine.h"

namespace Platform {

class Clock;

class Scheduler {
public:
    explicit Scheduler(const Clock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RoutineCount() const;

    void Schedule(Component& target, const DelayedMethod& method, float seconds);
    // Drops everything the component owns; called when it is freed.
    void Forget(const Component& component);
    std::size_t DelayedCount() const { return delayed_.size(); }

    // Engine phases: delayed calls that are due, then routines that are due.
    void RunDueDelayedCalls();
    void ResumeDueRoutines();

    const Clock& clock() const { return clock_; }

private:
    struct Entry {
        Routine::Handle handle{};
        Component* owner = nullptr;
        HandleId id;
        bool running = false;
        bool stopRequested = false;
    };
    struct Delayed {
        double due = 0;
        std::uint64_t sequence = 0;
        Component* target = nullptr;
        DelayedMethod method;
    };

    Entry* Find(HandleId id);
    const Entry* Find(HandleId id) const;
    bool IsDue(const RoutinePromise& promise) const;
    // Runs one step; frees the entry when the routine ended or was stopped while it ran.
    void Step(std::size_t index);
    void Destroy(Entry& entry);
    void Compact();

    const Clock& clock_;
    std::vector<Entry> entries_;  // in the order they started, which is the order they run
    HandleTable<std::size_t> places_;  // where each live routine's entry is
    std::vector<Delayed> delayed_;
    std::uint64_t nextSequence_ = 1;
    int resuming_ = 0;
};

}  // namespace Platform
