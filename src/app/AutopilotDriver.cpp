#include "app/AutopilotDriver.h"

#include "app/GameSession.h"
#include "platform/InputQueue.h"
#include "platform/Log.h"

namespace Quillfen::App {

AutopilotDriver::AutopilotDriver(GameSession& session)
    : session_(session), input_(session.engine().scene(), session.engine().ui()), autopilot_(input_) {}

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
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const Platform::InputEvent& event = queue[i];
        const bool keyHeld = event.kind == Platform::InputEvent::Kind::Keys && (event.position.x != 0 || event.position.y != 0);
        if (event.kind == Platform::InputEvent::Kind::PointerDown || keyHeld) {
            TakeOver();
            return;
        }
    }
}

}  // namespace Quillfen::App
