#include "world/ZoneController.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/core/Fields.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/time/Clock.h"
#include "world/LightPointManager.h"

namespace Quillfen::GameLogic {

namespace {

constexpr float KTwoPi = 6.2831855f;
constexpr float KMinSpawnInterval = 0.1f;  // seconds; no wave follows sooner than this

}  // namespace

void ZoneController::Describe(Platform::Fields& fields) {
    fields.Field("MaxLightPoints", MaxLightPoints, Platform::FieldRange{0, KMostLightPoints});
    fields.Field("EachWaveSpawnCount", EachWaveSpawnCount, Platform::FieldRange{0, KMostLightPoints});
    fields.Field("SpawnIntervalGaussianParams", SpawnIntervalGaussianParams);
}

void ZoneController::Awake() {
    ZoneCollider = GetComponent<Platform::Collider2D>();
    // The zone's points are its children: a wave placed in play must not grow the list.
    if (MaxLightPoints > 0) gameObject().ReserveChildren(static_cast<std::size_t>(MaxLightPoints));
    if (!ZoneCollider)
        Platform::Log::Warning("the light point zone " + gameObject().Path() +
                               " has no 2D collider to outline it; it places no light points");
}

void ZoneController::Update() {
    // Game time, so waves wait while the game is paused.
    if (Platform::Time::time() >= nextSpawnTime) {
        SpawnLightPoints();
        ScheduleNextSpawn();
    }
}

void ZoneController::SpawnLightPoints() {
    LightPointManager* pool = LightPointManager::Instance;
    if (!ZoneCollider || !pool) return;
    for (int i = 0; i < EachWaveSpawnCount; ++i) {
        if (static_cast<int>(gameObject().children().size()) >= MaxLightPoints) return;
        const Platform::Vec2 p = GetRandomPointInCollider2D(*ZoneCollider);
        // A broken template gives none (and logs it); the wave goes on.
        pool->Allocate({p.x, p.y, 0}, 0, &gameObject());
    }
}

void ZoneController::ScheduleNextSpawn() {
    const float interval = SampleNormalDistribution(SpawnIntervalGaussianParams.x, SpawnIntervalGaussianParams.y);
    nextSpawnTime = Platform::Time::time() + std::max(interval, KMinSpawnInterval);
}

float ZoneController::SampleNormalDistribution(float mean, float standardDeviation) {
    // ln 0 is infinite and would put the next wave at infinity, stopping the zone for good:
    // draw the first number again until it is above 0.
    float u1 = Uniform();
    while (!(u1 > 0)) u1 = Uniform();
    const float u2 = Uniform();
    const float z = std::sqrt(-2.0f * Platform::NaturalLog(u1)) * Platform::Cos(KTwoPi * u2);
    return mean + standardDeviation * z;
}

Platform::Vec2 ZoneController::GetRandomPointInCollider2D(const Platform::Collider2D& collider) {
    const Platform::Rect box = collider.bounds();
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        // Two statements fix the order of the draws: x first.
        const float x = Platform::Lerp(box.min.x, box.max.x, Uniform());
        const float y = Platform::Lerp(box.min.y, box.max.y, Uniform());
        if (collider.OverlapPoint({x, y})) return {x, y};
    }
    return box.Center();
}

float ZoneController::Uniform() { return uniformSource ? uniformSource() : Platform::Random::Value(); }

}  // namespace Quillfen::GameLogic
