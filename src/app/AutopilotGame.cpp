/*
 * Pairs a game session with an autopilot driver and steps both, the driver first, so that its
 * input is in place when the session runs the frame.
 */
#include "app/AutopilotGame.h"

#include "platform/store/PreferenceStorage.h"

namespace Quillfen::App {

// The driver is built from the session, so session_ must stay declared before driver_.
AutopilotGame::AutopilotGame(std::unique_ptr<GameSession> session)
    : session_(std::move(session)), driver_(*session_) {}

std::unique_ptr<AutopilotGame> AutopilotGame::Start(const RunnerOptions& options,
                                                    std::unique_ptr<Platform::PreferenceStorage> storage) {
    std::unique_ptr<GameSession> session = GameSession::Start(options, std::move(storage));
    if (!session) return nullptr;
    return std::unique_ptr<AutopilotGame>(new AutopilotGame(std::move(session)));
}

void AutopilotGame::Frame(float realSeconds) {
    driver_.Step();
    session_->Frame(realSeconds);
    ++frames_;
}

}  // namespace Quillfen::App
