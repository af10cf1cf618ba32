#pragma once
// One monster of the sky: once told the centre of its patrol it flies straight at a constant
// speed, draws a new random heading at a fixed interval or on every frame it spends beyond its
// radius, and faces where it flies. It never looks for the crow: its "Enemy" tag and trigger
// collider let the crow notice it.
#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace Quillfen::GameLogic {

class MonsterController : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    void Update() override;

    // Roaming starts and never stops; the time since the last heading change carries on.
    void FlyAround(Platform::Vec3 point);
    // Back to the centre; rotation and heading stay as they are.
    void Reset();

    bool CanFly() const { return canFly; }
    Platform::Vec2 FlightDirection() const { return flightDirection; }
    Platform::Vec3 CenterPoint() const { return centerPoint; }
    float TimeSinceLastChange() const { return timeSinceLastChange; }

    float flightSpeed = 2;               // world units per second
    float flightRadius = 10;             // world units from the centre before it turns every frame
    float directionChangeInterval = 3;   // seconds between regular heading changes

private:
    void SetHeading(Platform::Vec2 direction);
    Platform::Vec2 GetRandomDirection() const;
    bool IsOutOfBounds() const;

    Platform::Vec2 flightDirection{};    // unit heading
    float headingDegrees_ = 0;           // its angle, worked out as it changes rather than every frame
    float timeSinceLastChange = 0;       // seconds
    Platform::Vec3 centerPoint{};
    bool canFly = false;
};

}  // namespace Quillfen::GameLogic
