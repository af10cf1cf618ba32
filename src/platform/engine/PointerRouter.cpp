/*
 * Sends each pointer event to the UI or to the joystick, asking the UI on every event whether it
 * holds that finger, so the router keeps no state of its own and can be made anew for each drain.
 */
#include "platform/engine/PointerRouter.h"

#include "platform/input/PointerJoystick.h"
#include "platform/ui/UIInput.h"

namespace Platform {

void PointerRouter::Down(long id, Vec2 pixel, UIInput* ui, Joystick* joystick) {
    if (ui && ui->PointerDown(pixel, id)) return;
    joystickPointer_.PointerDown(id, pixel, joystick);
}

// Each side only follows the fingers it took.
void PointerRouter::Move(long id, Vec2 pixel, UIInput* ui, Joystick* joystick) {
    if (ui && ui->IsPressed(id)) {
        ui->PointerMove(pixel, id);
        return;
    }
    joystickPointer_.PointerMove(id, pixel, joystick);
}

void PointerRouter::Up(long id, Vec2 pixel, UIInput* ui, Joystick* joystick) {
    if (ui && ui->IsPressed(id)) {
        ui->PointerUp(pixel, id);
        return;
    }
    // Fingers that neither side took end up here too, so the id has to go along.
    joystickPointer_.PointerUp(id, joystick);
}

void PointerRouter::Cancel(long id, UIInput* ui, Joystick* joystick) {
    if (ui && ui->IsPressed(id)) {
        ui->PointerCancel(id);
        return;
    }
    joystickPointer_.PointerUp(id, joystick);
}

void PointerRouter::CancelAll(UIInput* ui, Joystick* joystick) {
    if (ui) ui->CancelAll();
    // Takes no id: whichever finger holds the joystick is released.
    joystickPointer_.ReleaseFinger(joystick);
}

}  // namespace Platform
