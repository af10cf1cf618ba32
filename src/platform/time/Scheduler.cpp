#include "platform/time/Scheduler.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/base/Log.h"
#include "platform/time/Clock.h"

namespace Platform {
namespace {
constexpr double KDueTolerance = 1e-6;  // seconds; frame sums of 1/60 s are not exact
// Routines at once before the lists grow: starting one in play then allocates no list room.
constexpr std::size_t KRoutineRoom = 128;
}

namespace {

// Free routine frames by size class; a class seen for the first time is cut from an arena made
// with the first frame, so a kind of routine first started late in play (the ending's fades)
// allocates nothing either. Routines run on the game's thread; each thread keeps its own.
class FramePool {
public:
    static constexpr std::size_t KClassBytes = 64;
    static constexpr std::size_t KClasses = 64;  // frames up to 4 KiB are kept
    // Room for as many ordinary frames (up to 128 bytes) as the scheduler has routine room.
    static constexpr std::size_t KArenaBytes = KRoutineRoom * 2 * KClassBytes;

    ~FramePool() {
        for (FreeFrame* head : free_)
            while (head) {
                FreeFrame* next = head->next;
                if (!InArena(head)) ::operator delete(head);
                head = next;
            }
        ::operator delete(arena_);
    }
    void* Take(std::size_t size) {
        const std::size_t index = ClassOf(size);
        if (index >= KClasses) return ::operator new(size);
        if (FreeFrame* frame = free_[index]) {
            free_[index] = frame->next;
            return frame;
        }
        return Carve((index + 1) * KClassBytes);
    }
    void Give(void* memory, std::size_t size) noexcept {
        const std::size_t index = ClassOf(size);
        if (index >= KClasses) {
            ::operator delete(memory);
            return;
        }
        auto* frame = static_cast<FreeFrame*>(memory);
        frame->next = free_[index];
        free_[index] = frame;
    }

private:
    struct FreeFrame {
        FreeFrame* next;
    };
    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / KClassBytes; }
    // Class sizes are multiples of 64 bytes, so every frame keeps operator new's alignment.
    void* Carve(std::size_t bytes) {
        if (!arena_) arena_ = static_cast<std::byte*>(::operator new(KArenaBytes));
        if (KArenaBytes - carved_ < bytes) return ::operator new(bytes);
        void* frame = arena_ + carved_;
        carved_ += bytes;
        return frame;
    }
    bool InArena(const void* frame) const {
        const auto* byte = static_cast<const std::byte*>(frame);
        return arena_ && !std::less<>()(byte, arena_) && std::less<>()(byte, arena_ + KArenaBytes);
    }
    FreeFrame* free_[KClasses] = {};
    std::byte* arena_ = nullptr;
    std::size_t carved_ = 0;
};

thread_local FramePool framePool;

}  // namespace

void* RoutinePromise::operator new(std::size_t size) { return framePool.Take(size); }

void RoutinePromise::operator delete(void* frame, std::size_t size) noexcept { framePool.Give(frame, size); }

void RoutinePromise::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

RoutinePromise::RoutineAwaiter RoutinePromise::await_transform(Routine&& routine) {
    if (!scheduler || !owner) return {};
    return {scheduler->Start(*owner, std::move(routine))};
}

void RoutinePromise::RoutineAwaiter::await_suspend(co::coroutine_handle<RoutinePromise> h) const noexcept {
    h.promise().waitKind = WaitKind::Routine;
    h.promise().waitOn = handle;
}

void Wait::NextFrame::await_suspend(co::coroutine_handle<RoutinePromise> h) const noexcept {
    h.promise().waitKind = WaitKind::NextFrame;
    h.promise().waitFrame = h.promise().scheduler ? h.promise().scheduler->clock().frameCount() : 0;
}

void Wait::Seconds::await_suspend(co::coroutine_handle<RoutinePromise> h) const noexcept {
    h.promise().waitKind = WaitKind::Seconds;
    const double now = h.promise().scheduler ? h.promise().scheduler->clock().time() : 0.0;
    h.promise().waitUntil = now + seconds;
}

Scheduler::Scheduler(const Clock& clock) : clock_(clock) {
    entries_.reserve(KRoutineRoom);
    places_.Reserve(KRoutineRoom);
}

Scheduler::~Scheduler() {
    for (Entry& entry : entries_)
        if (entry.handle) entry.handle.destroy();
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    handle.promise().owner = &owner;
    handle.promise().scheduler = this;
    const HandleId id = places_.Add(entries_.size());
    entries_.push_back({handle, &owner, id, false, false});
    Step(entries_.size() - 1);
    return Find(id) ? RoutineHandle{id} : RoutineHandle{};
}

void Scheduler::Step(std::size_t index) {
    const HandleId id = entries_[index].id;
    Routine::Handle handle = entries_[index].handle;
    entries_[index].running = true;
    ++resuming_;
    handle.resume();
    --resuming_;
    // The step may have started routines and grown the list: look the entry up again.
    Entry* entry = Find(id);
    entry->running = false;
    if (handle.done() || entry->stopRequested) Destroy(*entry);
}

void Scheduler::Destroy(Entry& entry) {
    if (entry.running) {
        entry.stopRequested = true;
        return;
    }
    if (entry.handle) entry.handle.destroy();
    entry.handle = {};
    entry.owner = nullptr;
    places_.Release(entry.id);
}

Scheduler::Entry* Scheduler::Find(HandleId id) {
    const std::size_t* place = places_.Find(id);
    return place ? &entries_[*place] : nullptr;
}

const Scheduler::Entry* Scheduler::Find(HandleId id) const {
    const std::size_t* place = places_.Find(id);
    return place ? &entries_[*place] : nullptr;
}

void Scheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    if (Entry* entry = Find(handle.id)) Destroy(*entry);
}

void Scheduler::StopAll(const Component& owner) {
    for (Entry& entry : entries_)
        if (entry.owner == &owner && entry.handle) Destroy(entry);
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    const Entry* entry = handle ? Find(handle.id) : nullptr;
    return entry && !entry->stopRequested;
}

std::size_t Scheduler::RoutineCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& e) { return e.handle && !e.stopRequested; }));
}

bool Scheduler::IsDue(const RoutinePromise& promise) const {
    switch (promise.waitKind) {
        case WaitKind::None: return true;
        case WaitKind::NextFrame: return clock_.frameCount() > promise.waitFrame;
        case WaitKind::Seconds: return clock_.time() + KDueTolerance >= promise.waitUntil;
        case WaitKind::Routine: return !IsRunning(promise.waitOn);
    }
    return true;
}

void Scheduler::ResumeDueRoutines() {
    // Routines started during this pass already ran their first step; they wait for the next one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = entries_[i];
        if (!entry.handle || entry.stopRequested) continue;
        if (IsDue(entry.handle.promise())) Step(i);
    }
    Compact();
}

void Scheduler::Compact() {
    if (resuming_ > 0) return;
    if (std::erase_if(entries_, [](const Entry& e) { return !e.handle; }) == 0) return;
    for (std::size_t i = 0; i < entries_.size(); ++i) *places_.Find(entries_[i].id) = i;
}

void Scheduler::Schedule(Component& target, const DelayedMethod& method, float seconds) {
    Delayed delayed{clock_.time() + seconds, nextSequence_++, &target, method};
    auto later = std::upper_bound(delayed_.begin(), delayed_.end(), delayed, [](const Delayed& a, const Delayed& b) {
        return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
    });
    delayed_.insert(later, delayed);
}

void Scheduler::RunDueDelayedCalls() {
    // Calls scheduled while this pass runs wait for the next frame, even when already due.
    const std::uint64_t lastSequence = nextSequence_;
    const double now = clock_.time() + KDueTolerance;
    for (std::size_t i = 0; i < delayed_.size();) {
        if (delayed_[i].due > now) break;
        if (delayed_[i].sequence >= lastSequence) {
            ++i;
            continue;
        }
        const Delayed call = delayed_[i];
        delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
        call.method.call(*call.target, call.method);
    }
}

void Scheduler::Forget(const Component& component) {
    std::erase_if(delayed_, [&](const Delayed& d) { return d.target == &component; });
    for (Entry& entry : entries_)
        if (entry.owner == &component && entry.handle) {
            // A component is freed only between frames, never while its routine runs.
            entry.handle.destroy();
            entry.handle = {};
            entry.owner = nullptr;
            places_.Release(entry.id);
        }
    Compact();
}

}  // namespace Platform
