#pragma once
// A spawn zone: the 2D collider on its object outlines where light points appear. From its first
// frame on, whether the crow flies or rests, it places waves of points from the light point pool
// at random spots inside the outline, never holding more than its limit, and draws the time to
// the next wave from a normal distribution. Its live points are its direct children, so any
// other child placed under a zone takes the place of a light point.
#include <functional>

#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace Platform {
class Collider2D;
}

namespace Quillfen::GameLogic {

class ZoneController : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    void Awake() override;
    void Update() override;

    void SpawnLightPoints();
    void ScheduleNextSpawn();
    // One draw by the Box-Muller transform, in single precision.
    float SampleNormalDistribution(float mean, float standardDeviation);
    // A random point inside `collider`, or its bounding box's centre after MaxAttempts misses,
    // inside or not.
    Platform::Vec2 GetRandomPointInCollider2D(const Platform::Collider2D& collider);

    static constexpr int KMostLightPoints = 1000;  // a scene's bound on the two counts below
    int MaxLightPoints = 0;       // most light points the zone holds at once
    int EachWaveSpawnCount = 0;   // light points placed per wave
    Platform::Vec2 SpawnIntervalGaussianParams{60, 10};  // mean and deviation of the wave interval, seconds
    Platform::Collider2D* ZoneCollider = nullptr;        // the collider on the zone's own object
    float nextSpawnTime = 0;      // game-clock seconds of the next wave
    static constexpr int MaxAttempts = 100;  // tries to hit the outline before taking the box centre

    // Where the zone's uniform numbers in [0, 1) come from: the engine's random numbers unless
    // a test hands in its own.
    std::function<float()> uniformSource;

private:
    float Uniform();
};

}  // namespace Quillfen::GameLogic
