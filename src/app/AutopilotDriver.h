#pragma once
// The autopilot at the controls of a running game session: before each frame it looks and acts
// through recorded input. A front end hands control back to the player with TakeOver.
#include "app/RecordedInput.h"
#include "app/RunnerOptions.h"
#include "autopilot/Autopilot.h"

namespace Platform {
class InputQueue;
}

namespace Quillfen::App {

class GameSession;

// The way the options ask the autopilot to play.
inline Autopilot::Autopilot::Style AutopilotStyle(const RunnerOptions& options) {
    return options.newcomer ? Autopilot::Autopilot::Style::Newcomer : Autopilot::Autopilot::Style::Full;
}

class AutopilotDriver {
public:
    explicit AutopilotDriver(GameSession& session, Autopilot::Autopilot::Style style = Autopilot::Autopilot::Style::Full);

    // Call before each GameSession::Frame.
    void Step();
    // The player's finger, key or pad: the stick is let go and the autopilot does nothing more.
    void TakeOver();
    // Takes over when the front end's queue holds a finger down, a direction key held, a gamepad's
    // button pressed or its stick moved out of its rest.
    void WatchForPlayer(const Platform::InputQueue& queue);
    bool InControl() const { return inControl_; }

    const Autopilot::Autopilot& autopilot() const { return autopilot_; }
    const RecordedInput& input() const { return input_; }

private:
    GameSession& session_;
    RecordedInput input_;
    Autopilot::Autopilot autopilot_;
    bool inControl_ = true;
};

}  // namespace Quillfen::App
