#include "platform/base/Random.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace Platform {
namespace {

std::vector<uint32_t> Draw(RandomGenerator& generator, int count) {
    std::vector<uint32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(generator.NextUInt32());
    return values;
}

// These numbers pin the generator across toolchains: they were taken once from this
// implementation, checked against an independent reimplementation of splitmix64 + xoshiro128**,
// and the same program built with the phone toolchain (clang/libc++, run under node) printed the
// same values. If this test fails on some platform, seeded runs do not replay there.
TEST(RandomGeneratorTest, SeedOneGivesTheGoldenSequence) {
    RandomGenerator raw(1);
    EXPECT_EQ(Draw(raw, 8), (std::vector<uint32_t>{0x650941ba, 0x54d30301, 0x25d2f321, 0x3fabdca9,
                                                    0x2ab8e0a6, 0xf9890067, 0xe12b0ad9, 0xa193d86a}));

    // The same outputs through each derived draw, one statement each so the order is fixed.
    // InsideUnitCircle rejects (0x2ab8e0a6, 0xf9890067), which lands outside, and keeps the next pair.
    RandomGenerator derived(1);
    const float value = derived.Value();
    const float range = derived.Range(-2.0f, 3.0f);
    const int digit = derived.Range(0, 10);
    const int wide = derived.Range(-1000, 1000);
    const Vec2 point = derived.InsideUnitCircle();
    EXPECT_EQ(value, 0.394672453f);
    EXPECT_EQ(range, -0.343276024f);
    EXPECT_EQ(digit, 1);
    EXPECT_EQ(wide, -503);
    EXPECT_EQ(point, (Vec2{0.759125948f, 0.262324333f}));
}

TEST(RandomGeneratorTest, SameSeedRepeatsAndReseedRestarts) {
    RandomGenerator a(12345), b(12345);
    const std::vector<uint32_t> first = Draw(a, 1000);
    EXPECT_EQ(first, Draw(b, 1000));

    a.Reseed(12345);
    EXPECT_EQ(first, Draw(a, 1000));
}

TEST(RandomGeneratorTest, DifferentSeedsGiveDifferentSequences) {
    // Neighbouring seeds and the extremes, which a weak seeding would map to related states.
    const std::vector<uint64_t> seeds = {0, 1, 2, 3, 0xFFFFFFFFull, 0x100000000ull, UINT64_MAX};
    std::vector<std::vector<uint32_t>> sequences;
    for (uint64_t seed : seeds) {
        RandomGenerator generator(seed);
        sequences.push_back(Draw(generator, 16));
    }
    for (std::size_t i = 0; i < seeds.size(); ++i)
        for (std::size_t j = i + 1; j < seeds.size(); ++j)
            EXPECT_NE(sequences[i], sequences[j]) << "seeds " << seeds[i] << " and " << seeds[j];
}

TEST(RandomGeneratorTest, ValueAndFloatRangeStayInsideHalfOpenRanges) {
    RandomGenerator generator(7);
    float lowest = 1, highest = 0;
    for (int i = 0; i < 100000; ++i) {
        const float v = generator.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        lowest = std::fmin(lowest, v);
        highest = std::fmax(highest, v);

        const float r = generator.Range(-3.5f, 2.0f);
        ASSERT_GE(r, -3.5f);
        ASSERT_LT(r, 2.0f);
    }
    // Spread over the whole interval, not stuck in part of it.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

TEST(RandomGeneratorTest, FloatRangeNeverReturnsMaxEvenWhenRoundingWould) {
    // Two floats wide: min + (max - min) * u rounds up to max for about a quarter of all u.
    RandomGenerator generator(3);
    const float min = 1.0f, max = std::nextafter(std::nextafter(1.0f, 2.0f), 2.0f);
    for (int i = 0; i < 1000; ++i) {
        const float r = generator.Range(min, max);
        ASSERT_GE(r, min);
        ASSERT_LT(r, max);
    }
    EXPECT_EQ(generator.Range(5.0f, 5.0f), 5.0f);
}

TEST(RandomGeneratorTest, IntRangeHitsEveryValueEvenly) {
    RandomGenerator generator(99);
    constexpr int KMin = -3, KMax = 4, KDraws = 70000;
    int counts[KMax - KMin] = {};
    for (int i = 0; i < KDraws; ++i) {
        const int r = generator.Range(KMin, KMax);
        ASSERT_GE(r, KMin);
        ASSERT_LT(r, KMax);
        ++counts[r - KMin];
    }
    // 10000 expected per value; a standard deviation is about 93.
    for (int count : counts) EXPECT_NEAR(count, KDraws / (KMax - KMin), 600);
}

TEST(RandomGeneratorTest, IntRangeEdges) {
    RandomGenerator generator(5);
    EXPECT_EQ(generator.Range(5, 5), 5);
    EXPECT_EQ(generator.Range(5, 3), 5);
    EXPECT_EQ(generator.Range(-7, -6), -7);

    // The whole int range: the span does not fit an int, and both halves must come up.
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        const int r = generator.Range(INT_MIN, INT_MAX);
        ASSERT_LT(r, INT_MAX);
        negative |= r < 0;
        positive |= r > 0;
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(positive);
}

TEST(RandomGeneratorTest, InsideUnitCircleCoversTheDiscUniformly) {
    RandomGenerator generator(11);
    constexpr int KDraws = 40000;
    int quadrants[4] = {};
    int innerHalfRadius = 0;
    Vec2 sum;
    for (int i = 0; i < KDraws; ++i) {
        const Vec2 p = generator.InsideUnitCircle();
        ASSERT_LT(p.SqrLength(), 1.0f);
        ++quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
        if (p.SqrLength() < 0.25f) ++innerHalfRadius;
        sum += p;
    }
    for (int count : quadrants) EXPECT_NEAR(count, KDraws / 4, 500);
    // Uniform over the area: a quarter of the points within half the radius (a sampler that picks
    // the radius uniformly would put half of them there).
    EXPECT_NEAR(innerHalfRadius, KDraws / 4, 500);
    EXPECT_NEAR(sum.x / KDraws, 0.0f, 0.02f);
    EXPECT_NEAR(sum.y / KDraws, 0.0f, 0.02f);
}

// Restores whatever generator was installed before the test.
class RandomFacadeTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = Random::Current(); }
    void TearDown() override { Random::SetCurrent(previous_); }

private:
    RandomGenerator* previous_ = nullptr;
};

TEST_F(RandomFacadeTest, DrawsFromTheInstalledGeneratorThenFallsBack) {
    Random::SetCurrent(nullptr);
    RandomGenerator* fallback = Random::Current();
    ASSERT_NE(fallback, nullptr);

    RandomGenerator engine(42), reference(42);
    Random::SetCurrent(&engine);
    EXPECT_EQ(Random::Current(), &engine);
    const float value = Random::Value();
    EXPECT_EQ(value, reference.Value());
    const float range = Random::Range(10.0f, 20.0f);
    EXPECT_EQ(range, reference.Range(10.0f, 20.0f));
    const int index = Random::Range(0, 1000);
    EXPECT_EQ(index, reference.Range(0, 1000));
    const Vec2 point = Random::InsideUnitCircle();
    EXPECT_EQ(point, reference.InsideUnitCircle());

    // Cleared: draws go to the fallback again and leave the engine's generator alone.
    Random::SetCurrent(nullptr);
    EXPECT_EQ(Random::Current(), fallback);
    RandomGenerator fallbackCopy = *fallback;
    const float fallbackValue = Random::Value();
    EXPECT_EQ(fallbackValue, fallbackCopy.Value());
    const uint32_t engineNext = engine.NextUInt32();
    EXPECT_EQ(engineNext, reference.NextUInt32()) << "a draw went to the cleared generator";
}

}  // namespace
}  // namespace Platform
