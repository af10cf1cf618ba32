#pragma once
// A particle emitter simulated in world space on game time. Particles live in a fixed array, so
// playing never allocates; when it is full new particles are skipped until old ones die. The
// renderer draws the live particles as quads, tinted and sized by their age.
#include <array>
#include <span>

#include "platform/base/Math.h"
#include "platform/base/Random.h"
#include "platform/base/Sprite.h"
#include "platform/core/Component.h"

namespace Platform {

class ParticleEffect : public Component {
public:
    static constexpr int KCapacity = 256;
    static constexpr float KMaxRate = 10000;  // particles per second a scene may ask for

    struct Particle {
        Vec2 position;  // world units
        Vec2 velocity;  // world units per second
        float age = 0;  // seconds
        float lifetime = 1;
    };

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Starts emitting from the beginning (the burst, then the rate); live particles stay.
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Removes every live particle.
    void Clear();
    // Emitting, or particles still alive.
    bool IsPlaying() const { return emitting_ || count_ > 0; }
    bool IsEmitting() const { return emitting_; }

    std::span<const Particle> particles() const { return {particles_.data(), static_cast<std::size_t>(count_)}; }
    Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;  // world units, the quad's side

    bool playOnAwake = true;  // plays whenever the object becomes active
    bool loop = true;         // false: emits for `duration`, then stops
    float duration = 1;       // seconds
    float rate = 10;          // particles per second, at most KMaxRate
    int burst = 0;            // particles emitted at once by Play
    float lifetime = 1;       // seconds
    float lifetimeRandom = 0; // up to this fraction shorter, drawn per particle
    float speed = 1;          // world units per second
    float speedRandom = 0;    // up to this fraction slower, drawn per particle
    float direction = 90;     // degrees, relative to the object's rotation
    float spread = 360;       // degrees, the whole cone around `direction`
    float emitRadius = 0;     // world units: particles start anywhere inside this circle
    Vec2 gravity{};           // world units per second squared
    float startSize = 0.1f;   // world units
    float endSize = 0.1f;
    Color startColor;
    Color endColor{1, 1, 1, 0};
    SpriteHandle sprite;      // none: a soft round dot
    int sortingOrder = 0;
    int maxParticles = KCapacity;  // at most KCapacity
    // Negative: draws from the game's numbers. Otherwise the effect's own sequence from this
    // seed, so an effect played during play never shifts the draws the world makes after it.
    int seed = -1;

private:
    void Emit();
    RandomGenerator& Draws();

    std::array<Particle, KCapacity> particles_{};
    int count_ = 0;
    bool emitting_ = false;
    float emitted_ = 0;  // seconds since Play
    float pending_ = 0;  // fraction of a particle owed by the rate
    RandomGenerator own_{0};
    bool ownSeeded_ = false;
};

}  // namespace Platform
