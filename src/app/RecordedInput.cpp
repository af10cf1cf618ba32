#include "app/RecordedInput.h"

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Joystick.h"

namespace Quillfen::App {

void RecordedInput::Apply(InputEvent event) {
    event.t = time_;
    if (auto problem = ApplyInputEvent(engine_, event, "autopilot"))
        Platform::Log::Warning(*problem);
    events_.push_back(std::move(event));
}

void RecordedInput::PressJoystick() { Apply({time_, InputEvent::Kind::JoystickPress, {}, {}}); }

void RecordedInput::MoveJoystick(Platform::Vec2 value) {
    // Rounded as the script file holds it, so a replay moves the stick exactly as this did.
    Apply({time_, InputEvent::Kind::JoystickValue, Platform::Joystick::Rounded(value), {}});
}

void RecordedInput::ReleaseJoystick() { Apply({time_, InputEvent::Kind::JoystickRelease, {}, {}}); }

void RecordedInput::Tap(Platform::SceneObject& target) {
    Apply({time_, InputEvent::Kind::TapObject, {}, target.Path()});
}

}  // namespace Quillfen::App
