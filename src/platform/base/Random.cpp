#include "platform/base/Random.h"

#include <cmath>

namespace Platform {
namespace {

constexpr uint32_t RotateLeft(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

RandomGenerator* current = nullptr;

}  // namespace

void RandomGenerator::Reseed(uint64_t seed) {
    uint64_t mix = seed;
    const uint64_t a = SplitMix64(mix);
    const uint64_t b = SplitMix64(mix);
    state_[0] = static_cast<uint32_t>(a);
    state_[1] = static_cast<uint32_t>(a >> 32);
    state_[2] = static_cast<uint32_t>(b);
    state_[3] = static_cast<uint32_t>(b >> 32);
    // The all-zero state would only ever produce zeros.
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

uint32_t RandomGenerator::NextUInt32() {
    const uint32_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 11);
    return result;
}

float RandomGenerator::Value() {
    // 24 bits fill a float's mantissa exactly, so the product is exact and never reaches 1.
    return static_cast<float>(NextUInt32() >> 8) * (1.0f / 16777216.0f);
}

float RandomGenerator::Range(float min, float max) {
    const float result = min + (max - min) * Value();
    // Rounding can land on max when the range is only a few floats wide.
    if (result == max && max != min) return std::nextafter(max, min);
    return result;
}

int RandomGenerator::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Unsigned so that a span up to the whole int range neither overflows nor is undefined.
    const uint32_t span = static_cast<uint32_t>(maxExclusive) - static_cast<uint32_t>(min);
    // Multiply-and-shift with rejection of the few low products that would bias the result.
    uint64_t product = static_cast<uint64_t>(NextUInt32()) * span;
    if (static_cast<uint32_t>(product) < span) {
        const uint32_t threshold = (0u - span) % span;
        while (static_cast<uint32_t>(product) < threshold)
            product = static_cast<uint64_t>(NextUInt32()) * span;
    }
    const uint32_t offset = static_cast<uint32_t>(product >> 32);
    return static_cast<int>(static_cast<uint32_t>(min) + offset);
}

Vec2 RandomGenerator::InsideUnitCircle() {
    // Rejection from the square rather than angle and radius: sin/cos differ between C
    // libraries, and the sequence must not.
    for (;;) {
        // Braces fix the order of the two draws (x first), which a call's arguments would not.
        const Vec2 p{Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f};
        if (p.SqrLength() < 1.0f) return p;
    }
}

RandomGenerator* Random::Current() {
    if (current) return current;
    static RandomGenerator fallback(KFallbackSeed);
    return &fallback;
}

void Random::SetCurrent(RandomGenerator* generator) { current = generator; }

}  // namespace Platform
