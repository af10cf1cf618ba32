#pragma once
// The autopilot's hands in a front end: each joystick move and tap becomes a script event at
// the game time it is made, applied at once the way a script applies it, and kept, so the
// events can be written out as a script that plays the same game without the autopilot.
#include <vector>

#include "app/InputScript.h"
#include "autopilot/AutopilotInput.h"

namespace Platform {
class Scene;
class UIInput;
}  // namespace Platform

namespace Quillfen::App {

class RecordedInput final : public Autopilot::AutopilotInput {
public:
    RecordedInput(Platform::Scene& scene, Platform::UIInput& ui) : scene_(scene), ui_(ui) {}

    // The game time the next events are stamped with.
    void SetTime(double gameTime) { time_ = gameTime; }

    void PressJoystick() override;
    void MoveJoystick(Platform::Vec2 value) override;
    void ReleaseJoystick() override;
    void Tap(Platform::SceneObject& target) override;

    const std::vector<InputEvent>& events() const { return events_; }

private:
    void Apply(InputEvent event);

    Platform::Scene& scene_;
    Platform::UIInput& ui_;
    double time_ = 0;
    std::vector<InputEvent> events_;
};

}  // namespace Quillfen::App
