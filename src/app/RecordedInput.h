#pragma once
// The autopilot's hands in a front end: each joystick move and tap becomes a script event at
// the game time it is made, queued for the engine the way a script's is, and kept, so the
// events can be written out as a script that plays the same game without the autopilot.
#include <vector>

#include "app/InputScript.h"
#include "autopilot/AutopilotInput.h"

namespace Platform {
class Engine;
}  // namespace Platform

namespace Quillfen::App {

class RecordedInput final : public Autopilot::AutopilotInput {
public:
    explicit RecordedInput(Platform::Engine& engine) : engine_(engine) {}

    // The game time the next events are stamped with.
    void SetTime(double gameTime) { time_ = gameTime; }

    void PressJoystick() override;
    void MoveJoystick(Platform::Vec2 value) override;
    void ReleaseJoystick() override;
    void Tap(Platform::SceneObject& target) override;

    const std::vector<InputEvent>& events() const { return events_; }

private:
    void Apply(InputEvent event);

    Platform::Engine& engine_;
    double time_ = 0;
    std::vector<InputEvent> events_;
};

}  // namespace Quillfen::App
