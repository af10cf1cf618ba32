#include "platform/input/PointerJoystick.h"

#include <algorithm>

#include "platform/input/Joystick.h"

namespace Platform {
namespace {
constexpr float KDefaultRadius = 64;  // points, when the scene has no joystick
constexpr float KFixedReach = 2.0f;   // radii around a fixed joystick where a finger takes it

float SizeFactor(PointerJoystick::Size size) {
    switch (size) {
        case PointerJoystick::Size::Small: return 0.75f;
        case PointerJoystick::Size::Medium: return 1.0f;
        case PointerJoystick::Size::Large: return 1.35f;
    }
    return 1.0f;
}

float DeadFraction(PointerJoystick::DeadZone zone) {
    switch (zone) {
        case PointerJoystick::DeadZone::Off: return 0.0f;
        case PointerJoystick::DeadZone::Small: return 0.08f;
        case PointerJoystick::DeadZone::Large: return 0.2f;
    }
    return 0.0f;
}
}

void PointerJoystick::SetScreen(int width, int height, EdgeInsets safeInsets, float pixelsPerPoint) {
    // Sizes and scale fall back to 1, so the radius that ValueOf divides by does not become zero
    // through them.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    safeInsets_ = safeInsets;
    pixelsPerPoint_ = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
}

float PointerJoystick::RadiusPixels(const Joystick* joystick) const {
    const float points = (joystick ? joystick->radius : KDefaultRadius) * SizeFactor(options_.size);
    const float shortSide = static_cast<float>(std::min(width_, height_));
    // On a 1280x720 screen at one pixel per point, 64 points at Large give 86.4 pixels, under the
    // cap of 180.
    return std::min(points * pixelsPerPoint_, shortSide * KMostOfShortSide);
}

Vec2 PointerJoystick::RestingPlace(const Joystick* joystick) const {
    // 1.8 radii to the centre leave 0.8 of a radius between the ring and the safe edge.
    const float inset = RadiusPixels(joystick) * 1.8f;
    return {options_.leftHanded ? static_cast<float>(width_) - safeInsets_.right - inset : safeInsets_.left + inset,
            safeInsets_.bottom + inset};
}

float PointerJoystick::DeadZoneFraction() const { return DeadFraction(options_.deadZone); }

Vec2 PointerJoystick::RingInside(Vec2 pixel, float radius) const {
    // A safe area too small for the ring gets it centred.
    const auto inside = [radius](float value, float low, float high) {
        return low + radius <= high - radius ? std::clamp(value, low + radius, high - radius) : (low + high) / 2;
    };
    return {inside(pixel.x, safeInsets_.left, static_cast<float>(width_) - safeInsets_.right),
            inside(pixel.y, safeInsets_.bottom, static_cast<float>(height_) - safeInsets_.top)};
}

bool PointerJoystick::IsOnJoystickSide(Vec2 pixel) const {
    const float split = static_cast<float>(width_) * KLeftPart;
    return options_.leftHanded ? pixel.x >= static_cast<float>(width_) - split : pixel.x <= split;
}

void PointerJoystick::PointerDown(long id, Vec2 pixel, Joystick* joystick) {
    // A thumb landing takes the joystick from the stick without letting it go.
    if (IsHeld() && holder_ != KStick) return;
    // A fixed one takes any finger within its reach: on a tall screen its ring crosses the middle.
    if (options_.fixed ? (pixel - RestingPlace(joystick)).Length() > RadiusPixels(joystick) * KFixedReach
                       : !IsOnJoystickSide(pixel))
        return;
    holder_ = id;
    // A floating one steers from where the finger landed, so landing never turns the crow.
    neutral_ = options_.fixed ? RestingPlace(joystick) : pixel;
    origin_ = knob_ = options_.fixed ? neutral_ : RingInside(pixel, RadiusPixels(joystick));
    finger_ = pixel;
    if (joystick) {
        joystick->Press();
        joystick->SetValue({});
    }
    if (options_.fixed) Move(pixel, joystick);
}

void PointerJoystick::SetStick(Vec2 value, Joystick* joystick) {
    const float length = value.Length();
    const bool wasOut = stickOut_;
    stickOut_ = length > KStickRest;
    if (!stickOut_) {
        PointerUp(KStick, joystick);
        return;
    }
    if (holder_ != KStick) {
        // Only a stick that starts moving takes the joystick from a finger or the keys.
        if (IsHeld() && wasOut) return;
        holder_ = KStick;
        origin_ = knob_ = neutral_ = RestingPlace(joystick);
        if (joystick) joystick->Press();
    }
    const float stretched = std::min(1.0f, (length - KStickRest) / (1.0f - KStickRest));
    Move(origin_ + value * (stretched / length * RadiusPixels(joystick)), joystick);
}

Vec2 PointerJoystick::ValueOf(Vec2 offset, float radius) const {
    const Vec2 value = offset / radius;
    const float length = value.Length();
    const float dead = DeadZoneFraction();
    if (length <= dead) return {};
    return value * ((length - dead) / (1.0f - dead) / length);
}

void PointerJoystick::PointerMove(long id, Vec2 pixel, Joystick* joystick) {
    if (id == holder_ && id != KKeys) Move(pixel, joystick);
}

void PointerJoystick::Move(Vec2 pixel, Joystick* joystick) {
    finger_ = pixel;
    const float radius = RadiusPixels(joystick);
    const Vec2 offset = pixel - neutral_;
    const float length = offset.Length();
    knob_ = origin_ + (length > radius ? offset * (radius / length) : offset);
    if (!joystick) return;
    // Rounded before the joystick cuts a value past the rim to full thrust, as a script's is.
    joystick->SetValue(Joystick::Rounded(ValueOf(offset, radius)));
}

void PointerJoystick::PointerUp(long id, Joystick* joystick) {
    // Ignores a second finger, or one that has lost the joystick to the stick.
    if (id != holder_) return;
    holder_ = KNobody;
    if (joystick) joystick->Release();
}

void PointerJoystick::TakeShownJoystick(Joystick* joystick) {
    // The IsPressed test makes the call on every frame harmless once the joystick has been taken.
    if (!joystick || joystick->IsPressed() || !IsHeld() || holder_ == KKeys) return;
    joystick->Press();
    Move(finger_, joystick);
}

void PointerJoystick::ReleaseFinger(Joystick* joystick) {
    if (IsHeld() && holder_ != KKeys) PointerUp(holder_, joystick);
}

void PointerJoystick::SetKeys(Vec2 direction, Joystick* joystick) {
    if (IsHeld() && holder_ != KKeys) return;
    if (direction == Vec2{}) {
        PointerUp(KKeys, joystick);
        return;
    }
    const float radius = RadiusPixels(joystick);
    if (!IsHeld()) {
        holder_ = KKeys;
        origin_ = knob_ = neutral_ = RestingPlace(joystick);
        if (joystick) joystick->Press();
    }
    Move(origin_ + Normalise(direction) * radius, joystick);
}

}  // namespace Platform
