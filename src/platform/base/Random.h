#pragma once
// Seeded random numbers that give the same sequence on every toolchain (desktop g++/libstdc++ and
// the phone's clang/libc++), so a seed replays a run anywhere. Only integer arithmetic and exact
// float operations are used: no standard-library distributions, no trigonometry.
#include <cstdint>

#include "platform/base/Math.h"

namespace Platform {

// xoshiro128** seeded through splitmix64.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed) { Reseed(seed); }

    // Starts the sequence of `seed` from its beginning.
    void Reseed(uint64_t seed);

    // The raw 32-bit output everything else is drawn from.
    uint32_t NextUInt32();

    // In [0, 1), a multiple of 2^-24.
    float Value();
    // In [min, max): min is included, max never returned (min itself when max == min). With
    // max < min the values lie between them, min included.
    float Range(float min, float max);
    // In [min, maxExclusive), every value equally likely; min when the range is empty.
    int Range(int min, int maxExclusive);
    // A point strictly inside the unit circle, uniform over its area.
    Vec2 InsideUnitCircle();

private:
    uint32_t state_[4] = {};
};

// Random numbers for game code: draws from the running engine's generator, which the engine
// installs on construction (seeded by --seed) and removes on destruction.
//
// With no engine running, draws come from a fallback generator seeded with KFallbackSeed when
// first used. It is never reseeded by SetCurrent, so code that runs without an engine gets a
// fixed sequence per process, continuing from wherever the previous draws left it.
// Main thread only, like the rest of the engine.
class Random {
public:
    static constexpr uint64_t KFallbackSeed = 0;

    // The generator the functions below use: the installed one, else the fallback. Never null.
    static RandomGenerator* Current();
    // nullptr returns to the fallback.
    static void SetCurrent(RandomGenerator* generator);

    static float Value() { return Current()->Value(); }
    static float Range(float min, float max) { return Current()->Range(min, max); }
    static int Range(int min, int maxExclusive) { return Current()->Range(min, maxExclusive); }
    static Vec2 InsideUnitCircle() { return Current()->InsideUnitCircle(); }
};

}  // namespace Platform
