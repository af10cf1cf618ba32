/*
 * Moves a monster in the plane by heading times speed, and redraws the heading by timer or by
 * distance. FlyAround has to come first: until it sets the centre and the flag, Update returns at
 * once. SetHeading is the one place that writes the heading, so the direction and its angle stay
 * matched.
 */
#include "world/MonsterController.h"

#include <cmath>

#include "platform/base/Random.h"
#include "platform/core/Fields.h"
#include "platform/time/Clock.h"

namespace Quillfen::GameLogic {

namespace {
constexpr float KDegreesToRadians = 0.017453292f;
}

void MonsterController::Describe(Platform::Fields& fields) {
    fields.Field("flightSpeed", flightSpeed);
    fields.Field("flightRadius", flightRadius, Platform::FieldRule::NonNegative);
    fields.Field("directionChangeInterval", directionChangeInterval);
}

void MonsterController::FlyAround(Platform::Vec3 point) {
    centerPoint = point;
    SetHeading(GetRandomDirection());
    canFly = true;
}

void MonsterController::Reset() { transform().SetPosition(centerPoint); }

void MonsterController::Update() {
    if (!canFly) return;
    const float dt = Platform::Time::deltaTime();
    // Scaling by the frame time keeps the speed independent of the frame rate: at speed 2 a 0.02 s
    // frame moves 0.04 units.
    transform().SetPosition(transform().position() + Platform::Vec3{flightDirection * (flightSpeed * dt), 0});
    transform().SetRotation(headingDegrees_);
    timeSinceLastChange += dt;
    // At most one change a frame; a monster outside its radius is not aimed back, it just keeps drawing.
    if (timeSinceLastChange >= directionChangeInterval || IsOutOfBounds()) {
        SetHeading(GetRandomDirection());
        timeSinceLastChange = 0;
    }
}

void MonsterController::SetHeading(Platform::Vec2 direction) {
    flightDirection = direction;
    headingDegrees_ = Platform::AngleOf(direction);
}

Platform::Vec2 MonsterController::GetRandomDirection() const {
    const float angle = Platform::Random::Range(0.0f, 360.0f) * KDegreesToRadians;
    return Platform::Normalise({Platform::Cos(angle), Platform::Sin(angle)});
}

// A monster exactly on the radius still counts as inside.
bool MonsterController::IsOutOfBounds() const { return (transform().position() - centerPoint).Length() > flightRadius; }

}  // namespace Quillfen::GameLogic
