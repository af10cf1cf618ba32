/*
 * Keeps the velocity between steps while the caller keeps the position, so each moving object
 * needs its own spring.
 */
#include "camera/Spring.h"

#include <cmath>

namespace Quillfen::GameLogic {

using Platform::Vec3;

Spring::Spring(float strength, float dampingFactor, float snapDistance)
    : springStrength(strength), damping(dampingFactor), snapThreshold(snapDistance) {}

Vec3 Spring::UpdateWithPosition(Vec3 currentPosition, Vec3 targetPosition, float deltaTime) {
    const Vec3 d = targetPosition - currentPosition;
    if (d.x * d.x + d.y * d.y + d.z * d.z < snapThreshold * snapThreshold) {
        // Otherwise the next pull would start with the speed of the finished one.
        velocity = {};
        return targetPosition;
    }
    // The exponential stays between 0 and 1 for positive damping however long the step: 5 at 0.02
    // s keeps about 0.905 of the velocity.
    velocity = (velocity + d * springStrength * deltaTime) * Platform::Exp(-damping * deltaTime);
    return currentPosition + velocity * deltaTime;
}

void Spring::ResetVelocity() { velocity = {}; }

}  // namespace Quillfen::GameLogic
