/*
 * Runs a particle effect inside a real engine in fixed frames of an eighth of a second and checks
 * how many particles live, where they are and whether the effect still plays. An emitter is built
 * from an engine seed, a test changes the effect's fields and runs frames, and the expected counts
 * follow from rate times time, bounded by the array. The random numbers are shared static state,
 * so tests that compare runs finish one engine before starting the next.
 */
#include "platform/render/ParticleEffect.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace Platform {
namespace {

constexpr float KFrame = 0.125f;  // seconds; exact in binary, so emission counts are exact

EngineSettings SettingsWithSeed(std::uint64_t seed) {
    EngineSettings settings;
    settings.seed = seed;
    return settings;
}

struct Emitter {
    explicit Emitter(std::uint64_t seed) : engine(SettingsWithSeed(seed)) {
        SceneObject& object = engine.scene().CreateObject("Sparks");
        object.transform().SetPosition({2, 3, 0});
        effect = &object.AddComponent<ParticleEffect>();
        // At 10 a second, 16 frames (2 s) give 20 particles, and a lifetime of 10 s keeps them all
        // alive for the count.
        effect->rate = 10;
        effect->lifetime = 10;
        effect->emitRadius = 0.5f;
        effect->speedRandom = 0.5f;
        effect->gravity = {0, -1};
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Tick(KFrame);
    }
    // Flattens the positions to x, y, x, y so that two runs compare exactly, in birth order or
    // whatever order the array holds.
    std::vector<float> Positions() const {
        std::vector<float> out;
        for (const auto& p : effect->particles()) out.insert(out.end(), {p.position.x, p.position.y});
        return out;
    }

    Engine engine;
    ParticleEffect* effect = nullptr;
};

// One engine at a time: the static clock and random numbers reach the newest engine.
std::vector<float> RunWithSeed(std::uint64_t seed) {
    Emitter e(seed);
    e.Run(16);
    EXPECT_EQ(e.effect->particles().size(), 20u);
    // The bound adds the emit radius of 0.5, 2 for the launch speed, and 2 for gravity, since half
    // of 1 times 2 s squared is 2.
    for (const auto& p : e.effect->particles())
        EXPECT_LT((p.position - Vec2{2, 3}).Length(), 0.5f + 2.0f + 2.0f) << "born near the emitter, moved by speed and gravity";
    return e.Positions();
}

TEST(ParticleEffectTest, TheSameSeedGivesTheSameParticles) {
    const std::vector<float> first = RunWithSeed(7);
    EXPECT_EQ(RunWithSeed(7), first);
    EXPECT_NE(RunWithSeed(8), first);
}

TEST(ParticleEffectTest, AnEffectWithItsOwnSeedLeavesTheGamesDrawsAlone) {
    std::vector<float> positions[2];
    for (const std::uint64_t gameSeed : {7u, 8u}) {
        Emitter e(gameSeed);
        e.effect->seed = 3;
        // A copy of the game's generator taken before the run. It stays where it was, so its next
        // number equals the game's next only if the effect drew none in between.
        RandomGenerator game = *Random::Current();
        e.Run(16);
        ASSERT_EQ(e.effect->particles().size(), 20u);
        EXPECT_EQ(Random::Current()->NextUInt32(), game.NextUInt32()) << "twenty particles drew nothing from the game";
        positions[gameSeed - 7] = e.Positions();
    }
    EXPECT_EQ(positions[0], positions[1]) << "its own seed, its own particles, whatever the game's seed";
}

TEST(ParticleEffectTest, AFullArraySkipsNewParticlesAndDyingOnesMakeRoom) {
    Emitter e(1);
    // Half a second at this rate asks for 500 particles, and with a lifetime of 1 s none has died
    // when they are counted.
    e.effect->rate = 1000;
    e.effect->maxParticles = 100000;  // the array's capacity still bounds it
    e.effect->lifetime = 1;
    e.Run(4);
    EXPECT_EQ(e.effect->particles().size(), static_cast<std::size_t>(ParticleEffect::KCapacity));
    e.effect->maxParticles = 30;
    e.effect->Clear();
    e.Run(4);
    EXPECT_EQ(e.effect->particles().size(), 30u);
    // These 12 frames are 1.5 s, so 2 s have passed since the Clear and every particle alive is a
    // later one.
    e.Run(12);  // the first 30 died at 1 s; new ones took their places
    EXPECT_EQ(e.effect->particles().size(), 30u);
    for (const auto& p : e.effect->particles()) EXPECT_LT(p.age, 1.0f);

    // A rate far past the array owes no more than it holds, so a frame ends (at 1e30 a debt
    // that subtracting 1 no longer changed once kept it emitting for ever).
    e.effect->maxParticles = ParticleEffect::KCapacity;
    e.effect->rate = 1e30f;
    e.effect->burst = 1 << 30;
    e.effect->Play();
    e.Run(3);
    EXPECT_EQ(e.effect->particles().size(), static_cast<std::size_t>(ParticleEffect::KCapacity));
}

TEST(ParticleEffectTest, PlayStopAndAOneShotBurst) {
    Emitter e(1);
    e.effect->loop = false;
    e.effect->duration = 0.5f;
    e.effect->burst = 3;
    e.effect->lifetime = 1;
    e.effect->Clear();
    e.effect->Play();
    EXPECT_EQ(e.effect->particles().size(), 3u);
    // Four frames are exactly the duration of 0.5 s; the burst's three are only half way through
    // their life.
    e.Run(4);
    EXPECT_EQ(e.effect->particles().size(), 3u + 5u) << "10 per second for half a second";
    EXPECT_FALSE(e.effect->IsEmitting());
    EXPECT_TRUE(e.effect->IsPlaying()) << "while its particles live";
    // The last particle was born by 0.5 s and lives 1 s, so by 1.5 s nothing is left.
    e.Run(8);
    EXPECT_FALSE(e.effect->IsPlaying());

    e.effect->loop = true;
    e.effect->Play();
    e.Run(2);
    e.effect->Stop();
    // Even after one more frame, particles born since this Play are at most 0.375 s old, so none
    // dies and the count would change only if emission went on.
    const std::size_t alive = e.effect->particles().size();
    e.Run(1);
    EXPECT_EQ(e.effect->particles().size(), alive) << "stopping lets the living finish";
    e.effect->gameObject().SetActive(false);
    EXPECT_TRUE(e.effect->particles().empty());
    e.effect->gameObject().SetActive(true);
    EXPECT_TRUE(e.effect->IsEmitting()) << "plays again when its object comes back";
}

TEST(ParticleEffectTest, ColourAndSizeFollowTheAge) {
    ParticleEffect effect;
    effect.startColor = {1, 0.5f, 0, 1};
    effect.endColor = {1, 0.5f, 0, 0};
    effect.startSize = 0.2f;
    effect.endSize = 0.6f;
    ParticleEffect::Particle p;
    // Half of its life is over, so alpha goes half way from 1 to 0 and size is 0.2 + 0.5 * 0.4 =
    // 0.4.
    p.lifetime = 2;
    p.age = 1;
    EXPECT_EQ(effect.ColorOf(p), (Color{1, 0.5f, 0, 0.5f}));
    EXPECT_FLOAT_EQ(effect.SizeOf(p), 0.4f);
}

}  // namespace
}  // namespace Platform
