#pragma once
// Routines: behaviours written as straight-line coroutines that wait a frame, seconds of game
// time or another routine. They belong to a component and end with it.
//
//   Routine Fade() { ...; co_await Wait::NextFrame(); ...; co_await Wait::Seconds(0.05f); }
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/base/HandleTable.h"
#include "platform/time/Coroutine.h"

namespace Platform {

class Component;
class Scheduler;

// Names a started routine. Stale handles are harmless: stopping one does nothing, also after a
// newer routine took its slot.
struct RoutineHandle {
    HandleId id;
    explicit operator bool() const { return bool(id); }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { None, NextFrame, Seconds, Routine };

class Routine;

struct RoutinePromise {
    WaitKind waitKind = WaitKind::None;
    double waitUntil = 0;            // game time, for Seconds
    std::uint64_t waitFrame = 0;     // frame of the suspension, for NextFrame
    RoutineHandle waitOn;            // for Routine
    Component* owner = nullptr;
    Scheduler* scheduler = nullptr;

    // Frames come from a pool kept by size and an arena made with the first frame, so starting a
    // routine in play allocates nothing (only frames over 4 KiB, or past the arena, use the heap).
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Routine get_return_object();
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // `co_await SomeRoutine()` starts it on the same component and waits for its end.
    struct RoutineAwaiter {
        RoutineHandle handle;
        bool await_ready() const noexcept { return !handle; }
        void await_suspend(co::coroutine_handle<RoutinePromise> h) const noexcept;
        void await_resume() const noexcept {}
    };
    RoutineAwaiter await_transform(Routine&& routine);
    RoutineAwaiter await_transform(RoutineHandle handle) { return {handle}; }
    template <class Awaiter>
    Awaiter&& await_transform(Awaiter&& awaiter) {
        return std::forward<Awaiter>(awaiter);
    }
};

class Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = co::coroutine_handle<RoutinePromise>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

inline Routine RoutinePromise::get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }

namespace Wait {

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<RoutinePromise> h) const noexcept;
    void await_resume() const noexcept {}
};

struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<RoutinePromise> h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace Wait

}  // namespace Platform
