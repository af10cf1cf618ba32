#pragma once
// The on-screen joystick as a finger drives it, on the desktop and on the phone. A finger (or the mouse) that lands on the
// joystick's half of the screen (the left, or the right for the left-handed) takes it: a floating
// joystick appears where the finger landed (moved in from the edges so that its ring stays on the
// screen, the landing point still its centre of steering), a fixed one stays at its resting place
// and takes only a finger near it. Its value is the finger's offset over its radius past the dead
// zone, and lifting the finger releases it. Arrow keys and WASD give the same events while no finger holds it.
// A gamepad's left stick drives it as a finger at the resting place would; between a stick and a
// finger the latest to start wins, and the other is ignored until it lets go and starts again.
// Screen pixels here have y up. The joystick's size is a size for a thumb, so it is set in points
// (CSS pixels on a phone, window points on the desktop), whatever the screen's shape.
#include "platform/base/Math.h"

namespace Platform {

class Joystick;

class PointerJoystick {
public:
    // Of the screen's shorter side, the most a radius may take: on a small window it still fits.
    static constexpr float KMostOfShortSide = 0.25f;
    static constexpr float KLeftPart = 0.5f;    // of the screen's width that takes the joystick
    static constexpr long KKeys = -2;           // the pointer id of the keyboard
    static constexpr long KStick = -4;          // the pointer id of a gamepad's left stick
    static constexpr float KStickRest = 0.15f;  // of a stick's travel: the wobble of a stick at rest

    enum class Size { Small, Medium, Large };
    enum class DeadZone { Off, Small, Large };
    struct Options {
        bool leftHanded = false;
        Size size = Size::Medium;
        DeadZone deadZone = DeadZone::Small;  // a resting thumb's drift does not turn the crow
        bool fixed = false;  // floating by default: the thumb need not find it
        bool operator==(const Options&) const = default;
    };

    // pixelsPerPoint: the screen's pixels in a point (the page's capped device pixel ratio).
    void SetScreen(int width, int height, EdgeInsets safeInsets = {}, float pixelsPerPoint = 1);
    // Takes effect from the next press; a held joystick keeps going as it was pressed.
    void SetOptions(const Options& options) { options_ = options; }
    const Options& options() const { return options_; }

    // `joystick` may be null (a scene without one): the pointer is then only tracked.
    void PointerDown(long id, Vec2 pixel, Joystick* joystick);
    void PointerMove(long id, Vec2 pixel, Joystick* joystick);
    void PointerUp(long id, Joystick* joystick);
    // A finger that landed while the game hid the joystick takes it once it shows, at the offset
    // the finger has by then. Called every frame.
    void TakeShownJoystick(Joystick* joystick);
    bool IsFingerHeld() const { return IsHeld() && holder_ != KKeys; }
    // Lets go of the finger or mouse holding the joystick, if any; the keys keep it.
    void ReleaseFinger(Joystick* joystick);
    // The held direction keys as a vector of -1/0/1 parts; zero when none is held.
    void SetKeys(Vec2 direction, Joystick* joystick);
    // A gamepad's left stick as read, in [-1, 1]^2. Past its rest it is re-stretched to the full
    // range and then meets the dead zone as a finger's offset would; back at rest it lets go.
    void SetStick(Vec2 value, Joystick* joystick);

    bool IsHeld() const { return holder_ != KNobody; }
    Vec2 origin() const { return origin_; }  // pixels: the ring's centre
    Vec2 knob() const { return knob_; }      // pixels, at most one radius from the origin
    // Of the radius: the offset that still gives nothing.
    float DeadZoneFraction() const;
    // Pixels from the centre to full deflection: the joystick's radius in points at its size.
    float RadiusPixels(const Joystick* joystick) const;
    // Where the keyboard's and a fixed joystick sit: where the thumb would rest, in the bottom
    // corner of the joystick's half.
    Vec2 RestingPlace(const Joystick* joystick) const;

private:
    static constexpr long KNobody = -1000;
    void Move(Vec2 pixel, Joystick* joystick);
    bool IsOnJoystickSide(Vec2 pixel) const;
    // The nearest centre to `pixel` whose ring lies wholly inside the safe area.
    Vec2 RingInside(Vec2 pixel, float radius) const;
    // The finger's offset as a value: nothing inside the dead zone, and the rest stretched so
    // the rim is still full thrust.
    Vec2 ValueOf(Vec2 offset, float radius) const;

    int width_ = 1280, height_ = 720;
    float pixelsPerPoint_ = 1;
    EdgeInsets safeInsets_;  // the fixed joystick rests inside them
    long holder_ = KNobody;
    Vec2 origin_{}, knob_{};
    Vec2 neutral_{};  // where an offset of zero is: the landing point, or the ring's centre
    Options options_;
    Vec2 finger_{};  // where the holding finger is, beyond the knob's reach too
    bool stickOut_ = false;  // the stick is past its rest, holding the joystick or not
};

}  // namespace Platform
