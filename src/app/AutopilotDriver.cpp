/*
 * Runs the autopilot against a session until the player touches the controls. Step stamps the
 * recorded input with the engine clock before the autopilot acts at that same time. WatchForPlayer
 * reads a queue without changing it and ends in TakeOver, after which nothing here sets inControl_
 * back.
 */
#include "app/AutopilotDriver.h"

#include "app/GameSession.h"
#include "platform/base/Log.h"
#include "platform/input/InputQueue.h"
#include "platform/input/PointerJoystick.h"

namespace Quillfen::App {

AutopilotDriver::AutopilotDriver(GameSession& session, Autopilot::Autopilot::Style style)
    : session_(session), input_(session.engine()), autopilot_(input_, style) {}

void AutopilotDriver::Step() {
    if (!inControl_) return;
    Platform::Engine& engine = session_.engine();
    const double now = engine.clock().time();
    input_.SetTime(now);
    autopilot_.Step(engine.scene(), now);
}

void AutopilotDriver::TakeOver() {
    if (!inControl_) return;
    inControl_ = false;
    autopilot_.LetGo();
    Platform::Log::Info("autopilot: the player has the controls");
}

void AutopilotDriver::WatchForPlayer(const Platform::InputQueue& queue) {
    if (!inControl_) return;
    using Kind = Platform::InputEvent::Kind;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const Platform::InputEvent& event = queue[i];
        // A Keys event at (0, 0) does not count, so letting go of the direction keys leaves the
        // autopilot in control.
        const bool keyHeld = event.kind == Kind::Keys && (event.position.x != 0 || event.position.y != 0);
        const bool stickOut =
            event.kind == Kind::Stick && event.position.Length() > Platform::PointerJoystick::KStickRest;
        if (event.kind == Kind::PointerDown || event.kind == Kind::Pad || keyHeld || stickOut) {
            TakeOver();
            return;
        }
    }
}

}  // namespace Quillfen::App
