#pragma once
// A damped spring that pulls a position toward a goal: semi-implicit Euler with exponential
// damping, snapping onto the goal once it is close.
#include "platform/base/Math.h"

namespace Quillfen::GameLogic {

class Spring {
public:
    Spring(float strength, float dampingFactor, float snapDistance);

    // Advances by deltaTime seconds and returns the new position.
    Platform::Vec3 UpdateWithPosition(Platform::Vec3 currentPosition, Platform::Vec3 targetPosition, float deltaTime);
    void ResetVelocity();
    Platform::Vec3 Velocity() const { return velocity; }

    float springStrength;  // per second squared
    float damping;         // per second
    float snapThreshold;   // world units

private:
    Platform::Vec3 velocity{};  // world units per second
};

}  // namespace Quillfen::GameLogic
