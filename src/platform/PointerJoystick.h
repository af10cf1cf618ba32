#pragma once
// The on-screen joystick as a finger drives it, on the desktop and on the phone. A finger (or the mouse) that lands on the
// left part of the screen takes the joystick: it appears where the finger landed, its value is
// the finger's offset over its radius, and lifting the finger releases it. Arrow keys and WASD
// give the same events while no finger holds it. Screen pixels here have y up.
#include "platform/Math.h"

namespace Platform {

class Joystick;

class PointerJoystick {
public:
    static constexpr float KReferenceHeight = 720;  // the joystick's radius is in pixels of a screen this high
    static constexpr float KLeftPart = 0.5f;        // of the screen's width that takes the joystick
    static constexpr long KKeys = -2;               // the pointer id of the keyboard

    void SetScreen(int width, int height);

    // `joystick` may be null (a scene without one): the pointer is then only tracked.
    void PointerDown(long id, Vec2 pixel, Joystick* joystick);
    void PointerMove(long id, Vec2 pixel, Joystick* joystick);
    void PointerUp(long id, Joystick* joystick);
    // Lets go of the finger or mouse holding the joystick, if any; the keys keep it.
    void ReleaseFinger(Joystick* joystick);
    // The held direction keys as a vector of -1/0/1 parts; zero when none is held.
    void SetKeys(Vec2 direction, Joystick* joystick);

    bool IsHeld() const { return holder_ != KNobody; }
    Vec2 origin() const { return origin_; }  // pixels
    Vec2 knob() const { return knob_; }      // pixels, at most one radius from the origin
    float RadiusPixels(const Joystick* joystick) const;
    // Where the keyboard's joystick sits: where a left thumb would rest.
    Vec2 RestingPlace(const Joystick* joystick) const;

private:
    static constexpr long KNobody = -1000;
    void Move(Vec2 pixel, Joystick* joystick);

    int width_ = 1280, height_ = 720;
    long holder_ = KNobody;
    Vec2 origin_{}, knob_{};
};

}  // namespace Platform
