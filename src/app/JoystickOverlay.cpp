/*
 * Works out afresh on each call where the joystick's ring and knob go and how opaque they are,
 * from the pointer joystick, the scene's joystick and its canvas group; an empty span means there
 * is nothing to draw.
 */
#include "app/JoystickOverlay.h"

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Joystick.h"
#include "platform/input/PointerJoystick.h"
#include "platform/ui/CanvasGroup.h"

namespace Quillfen::App {
namespace {
constexpr float KRingAlpha = 0.45f;
constexpr float KKnobAlpha = 0.6f;
}  // namespace

// The joystick may be null: a held pointer still gets its ring then, while without a hold the call
// ends empty.
std::span<const Platform::OverlayShape> JoystickOverlay::Shapes(Platform::Engine& engine) {
    const Platform::PointerJoystick& pointer = engine.pointerJoystick();
    const Platform::Joystick* joystick = engine.GrabbableJoystick();
    if (joystick && !joystick->isActiveAndEnabled()) return {};  // hidden by the game: not drawn
    const float radius = pointer.RadiusPixels(joystick);
    Platform::Vec2 origin = pointer.origin(), knob = pointer.knob();
    float alpha = 1;
    if (!pointer.IsHeld()) {
        if (joystick && joystick->IsPressed()) {
            origin = pointer.RestingPlace(joystick);
            // The value is a fraction of the radius: (1, 0) at radius 100 puts the knob's centre
            // 100 pixels along x, on the ring itself.
            knob = origin + joystick->value() * radius;
        } else if (joystick && pointer.options().fixed) {
            origin = knob = pointer.RestingPlace(joystick);
            alpha = KRestingAlpha;
        } else {
            return {};
        }
    }
    // The fades multiply: resting at 0.35 in a group at 0.5 gives 0.175, so the ring is drawn at
    // 0.45 * 0.175, about 0.079.
    if (joystick)
        if (const auto* group = joystick->gameObject().GetComponent<Platform::CanvasGroup>()) alpha *= group->alpha;
    if (alpha <= 0) return {};
    shapes_[0] = {origin, radius, {1.0f, 0.93f, 0.8f, KRingAlpha * alpha}, true};
    // The knob is a ring too: a disc there hid a monster coming at the crow from under the thumb.
    shapes_[1] = {knob, radius * 0.42f, {1.0f, 0.93f, 0.8f, KKnobAlpha * alpha}, true};
    return {shapes_, 2};
}

}  // namespace Quillfen::App
