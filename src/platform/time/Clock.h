#pragma once
// The engine's frame and physics-step clock, and the static `Time` facade game code reads.
#include <cstdint>

namespace Platform {

struct ClockSettings {
    float fixedDeltaTime = 1.0f / 60.0f;  // seconds per physics step
    float maxDeltaTime = 1.0f / 3.0f;     // a longer real frame (a stall, the app in background) is cut to this
};

class Clock {
public:
    explicit Clock(ClockSettings settings = {}) : settings_(settings) {}

    // Starts a frame of `realSeconds`; returns the scaled frame time.
    float BeginFrame(float realSeconds);
    // Physics steps due this frame; each call consumes one from the accumulator.
    bool TakePhysicsStep();
    void SetInPhysicsStep(bool inStep) { inPhysicsStep_ = inStep; }

    double time() const { return time_; }
    // Inside a physics step this is the step length, as the step's code expects.
    float deltaTime() const { return inPhysicsStep_ ? settings_.fixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return settings_.fixedDeltaTime; }
    float maxDeltaTime() const { return settings_.maxDeltaTime; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    std::uint64_t frameCount() const { return frameCount_; }
    bool IsPaused() const { return timeScale_ == 0; }

    static Clock* Current();
    static void SetCurrent(Clock* clock);

private:
    ClockSettings settings_;
    double time_ = 0;
    double accumulator_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    std::uint64_t frameCount_ = 0;
    bool inPhysicsStep_ = false;
};

// What game code reads; it never looks at the wall clock.
class Time {
public:
    static float deltaTime();
    static float fixedDeltaTime();
    static float time();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t frameCount();
};

}  // namespace Platform
