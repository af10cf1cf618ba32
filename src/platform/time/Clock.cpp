/*
 * Turns real frame lengths into scaled game time and banks it for physics steps of fixed length.
 * BeginFrame comes first in a frame, then TakePhysicsStep is repeated until it returns false. The
 * Time functions read the current clock, or give fixed defaults while none is set.
 */
#include "platform/time/Clock.h"

#include <algorithm>

namespace Platform {
namespace {
Clock* currentClock = nullptr;
// Sums of 1/60 s drift below a step by a rounding error; such a remainder still counts as a step.
constexpr double KStepTolerance = 1e-7;
}  // namespace

Clock* Clock::Current() { return currentClock; }
void Clock::SetCurrent(Clock* clock) { currentClock = clock; }

float Clock::BeginFrame(float realSeconds) {
    ++frameCount_;
    // Negative input counts as zero. With the default settings a 2 s stall becomes 1/3 s, about 20
    // physics steps at scale 1.
    unscaledDeltaTime_ = std::clamp(realSeconds, 0.0f, settings_.maxDeltaTime);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    accumulator_ += deltaTime_;
    return deltaTime_;
}

bool Clock::TakePhysicsStep() {
    if (accumulator_ + KStepTolerance < settings_.fixedDeltaTime) return false;
    // The tolerance can grant a step the accumulator is slightly short of, so the rest is held at
    // zero.
    accumulator_ = std::max(0.0, accumulator_ - settings_.fixedDeltaTime);
    return true;
}

float Time::deltaTime() { return currentClock ? currentClock->deltaTime() : 0.0f; }
float Time::fixedDeltaTime() { return currentClock ? currentClock->fixedDeltaTime() : 1.0f / 60.0f; }
float Time::time() { return currentClock ? static_cast<float>(currentClock->time()) : 0.0f; }
float Time::timeScale() { return currentClock ? currentClock->timeScale() : 1.0f; }
void Time::SetTimeScale(float scale) {
    if (currentClock) currentClock->SetTimeScale(scale);
}
std::uint64_t Time::frameCount() { return currentClock ? currentClock->frameCount() : 0; }

}  // namespace Platform
