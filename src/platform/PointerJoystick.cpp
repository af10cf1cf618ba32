/*
 * Turns pointer and key input into press, value and release calls on a joystick. One holder at a
 * time owns it, recorded in holder_, and input from others is ignored until that holder lets go.
 * Fingers and keys share Move, which limits the knob and derives the value.
 */
#include "platform/PointerJoystick.h"

#include "platform/Joystick.h"

namespace Platform {
namespace {
constexpr float KDefaultRadius = 80;  // reference pixels, when the scene has no joystick
}

void PointerJoystick::SetScreen(int width, int height) {
    // At least 1, since a zero height would give a zero radius, by which Move divides.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

float PointerJoystick::RadiusPixels(const Joystick* joystick) const {
    // A radius of 80 on a screen 1440 high gives 160 pixels.
    return (joystick ? joystick->radius : KDefaultRadius) * static_cast<float>(height_) / KReferenceHeight;
}

Vec2 PointerJoystick::RestingPlace(const Joystick* joystick) const {
    const float radius = RadiusPixels(joystick);
    return {radius * 1.8f, radius * 1.8f};
}

void PointerJoystick::PointerDown(long id, Vec2 pixel, Joystick* joystick) {
    if (IsHeld() || pixel.x > static_cast<float>(width_) * KLeftPart) return;
    holder_ = id;
    origin_ = knob_ = pixel;
    if (joystick) {
        joystick->Press();
        // Listeners get a zero value straight after the press, before any movement.
        joystick->SetValue({});
    }
}

void PointerJoystick::PointerMove(long id, Vec2 pixel, Joystick* joystick) {
    if (id == holder_ && id != KKeys) Move(pixel, joystick);
}

void PointerJoystick::Move(Vec2 pixel, Joystick* joystick) {
    const float radius = RadiusPixels(joystick);
    Vec2 offset = pixel - origin_;
    const float length = offset.Length();
    // With radius 80, an offset of (100, 0) shrinks to (80, 0) and the value becomes (1, 0).
    if (length > radius) offset = offset * (radius / length);
    knob_ = origin_ + offset;
    if (joystick) joystick->SetValue(offset / radius);
}

void PointerJoystick::PointerUp(long id, Joystick* joystick) {
    if (id != holder_) return;
    holder_ = KNobody;
    if (joystick) joystick->Release();
}

void PointerJoystick::ReleaseFinger(Joystick* joystick) {
    if (IsHeld() && holder_ != KKeys) PointerUp(holder_, joystick);
}

void PointerJoystick::SetKeys(Vec2 direction, Joystick* joystick) {
    if (IsHeld() && holder_ != KKeys) return;
    if (direction == Vec2{}) {
        // Does nothing unless the keys are the holder.
        PointerUp(KKeys, joystick);
        return;
    }
    const float radius = RadiusPixels(joystick);
    if (!IsHeld()) {
        holder_ = KKeys;
        origin_ = knob_ = RestingPlace(joystick);
        if (joystick) joystick->Press();
    }
    // Normalised, so a diagonal deflects no further than a single key.
    Move(origin_ + Normalise(direction) * radius, joystick);
}

}  // namespace Platform
