/*
 * Emits particles in a burst and at a steady rate, then ages and moves them until their lifetimes
 * run out. Play resets the emission clock and fires the burst; Update first advances the live
 * particles, then turns elapsed time into owed particles and emits the whole ones. Live particles
 * fill the front of the array up to count_, which emission, removal and Clear all rely on.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>

#include "platform/base/Random.h"
#include "platform/core/Fields.h"
#include "platform/core/Transform.h"
#include "platform/time/Clock.h"

namespace Platform {

void ParticleEffect::Describe(Fields& fields) {
    fields.Field("playOnAwake", playOnAwake);
    fields.Field("loop", loop);
    fields.Field("duration", duration, FieldRule::NonNegative);
    fields.Field("rate", rate, FieldRange{0, KMaxRate});
    fields.Field("burst", burst, FieldRange{0, KCapacity});
    fields.Field("lifetime", lifetime, FieldRule::Positive);
    fields.Field("lifetimeRandom", lifetimeRandom, FieldRule::Unit);
    fields.Field("speed", speed);
    fields.Field("speedRandom", speedRandom, FieldRule::Unit);
    fields.Field("seed", seed);
    fields.Field("direction", direction);
    fields.Field("spread", spread, FieldRule::NonNegative);
    fields.Field("emitRadius", emitRadius, FieldRule::NonNegative);
    fields.Field("gravity", gravity);
    fields.Field("startSize", startSize, FieldRule::NonNegative);
    fields.Field("endSize", endSize, FieldRule::NonNegative);
    fields.Field("startColor", startColor);
    fields.Field("endColor", endColor);
    fields.Field("sprite", sprite);
    fields.Field("sortingOrder", sortingOrder);
    fields.Field("maxParticles", maxParticles, FieldRange{0, KCapacity});
}

void ParticleEffect::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
    emitting_ = false;
    Clear();
}

void ParticleEffect::Play() {
    emitting_ = true;
    emitted_ = 0;
    // Drops the fraction owed from an earlier run, so the rate starts afresh.
    pending_ = 0;
    for (int i = 0; i < std::min(burst, KCapacity); ++i) Emit();
}

void ParticleEffect::Stop() { emitting_ = false; }

void ParticleEffect::Clear() { count_ = 0; }

RandomGenerator& ParticleEffect::Draws() {
    if (seed < 0) return *Random::Current();
    // Seeded at the first draw only: a later Play carries on the sequence instead of repeating it.
    if (!ownSeeded_) {
        own_.Reseed(static_cast<uint64_t>(seed));
        ownSeeded_ = true;
    }
    return own_;
}

void ParticleEffect::Emit() {
    // Tested before any draw, so a skipped particle uses up no random numbers.
    if (count_ >= std::min(maxParticles, KCapacity)) return;
    const Transform& placement = transform();
    RandomGenerator& random = Draws();
    // Half the spread falls on either side: direction 90 with spread 60 gives 60 to 120 degrees
    // plus the object's rotation. The order of the draws from here on decides what a given seed
    // produces.
    const float angle = placement.rotation() + direction + random.Range(-0.5f, 0.5f) * spread;
    const float particleSpeed = speed * (1 - random.Value() * speedRandom);
    Particle& particle = particles_[static_cast<std::size_t>(count_++)];
    particle.position = placement.position().xy() + random.InsideUnitCircle() * emitRadius;
    particle.velocity = DirectionOf(angle) * particleSpeed;
    particle.age = 0;
    particle.lifetime = lifetime * (1 - random.Value() * lifetimeRandom);
}

void ParticleEffect::Update() {
    const float dt = Time::deltaTime();
    // Age first, so a particle born this frame is drawn where it was born.
    for (int i = 0; i < count_;) {
        Particle& particle = particles_[static_cast<std::size_t>(i)];
        particle.age += dt;
        if (particle.age >= particle.lifetime) {
            // The last live particle fills the gap and i stays put, so that one is aged this frame
            // too. Array order is therefore not birth order.
            particle = particles_[static_cast<std::size_t>(--count_)];
            continue;
        }
        particle.velocity += gravity * dt;
        particle.position += particle.velocity * dt;
        ++i;
    }
    if (!emitting_) return;
    float active = dt;
    if (!loop) {
        // Counts just the part of the frame inside the duration: with duration 1, 0.95 emitted and
        // dt 0.1, about 0.05 seconds' worth is owed. A duration of 0 leaves the burst alone.
        active = std::clamp(duration - emitted_, 0.0f, dt);
        emitted_ += dt;
        if (emitted_ >= duration) emitting_ = false;
    }
    // Never more owed than the array holds: a rate that outran it would be owed for ever.
    pending_ = std::min(pending_ + rate * active, static_cast<float>(KCapacity));
    // At rate 10 and a dt of 0.25, 2.5 are owed: two are emitted and 0.5 waits for the next frame.
    // Those Emit skips on a full array are paid off as well, not retried.
    while (pending_ >= 1) {
        pending_ -= 1;
        Emit();
    }
}

Color ParticleEffect::ColorOf(const Particle& particle) const {
    // An age of 0.5 in a lifetime of 2 is a quarter of the way from start to end colour.
    return Lerp(startColor, endColor, Clamp01(particle.age / particle.lifetime));
}

float ParticleEffect::SizeOf(const Particle& particle) const {
    return Lerp(startSize, endSize, Clamp01(particle.age / particle.lifetime));
}

}  // namespace Platform
