#include "app/JoystickOverlay.h"

#include "platform/Engine.h"
#include "platform/Joystick.h"
#include "platform/PointerJoystick.h"

namespace Quillfen::App {

std::span<const Platform::OverlayShape> JoystickOverlay::Shapes(Platform::Engine& engine) {
    const Platform::PointerJoystick& pointer = engine.pointerJoystick();
    const Platform::Joystick* joystick = engine.GrabbableJoystick();
    if (joystick && !joystick->isActiveAndEnabled()) return {};  // hidden by the game: not drawn
    const float radius = pointer.RadiusPixels(joystick);
    Platform::Vec2 origin = pointer.origin(), knob = pointer.knob();
    if (!pointer.IsHeld()) {
        if (!joystick || !joystick->IsPressed()) return {};
        origin = pointer.RestingPlace(joystick);
        knob = origin + joystick->value() * radius;
    }
    shapes_[0] = {origin, radius, {1.0f, 0.93f, 0.8f, 0.45f}, true};
    shapes_[1] = {knob, radius * 0.42f, {1.0f, 0.93f, 0.8f, 0.6f}, false};
    return {shapes_, 2};
}

}  // namespace Quillfen::App
