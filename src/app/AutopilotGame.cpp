/*
 * Binds a session to a driver and moves them on together: the driver acts first, so that its input
 * is there for the engine frame that follows.
 */
#include "app/AutopilotGame.h"

#include "platform/store/PreferenceStorage.h"

namespace Quillfen::App {

// session_ is declared before driver_, so the pointer has already been moved in when *session_ is
// read here.
AutopilotGame::AutopilotGame(std::unique_ptr<GameSession> session, Autopilot::Autopilot::Style style)
    : session_(std::move(session)), driver_(*session_, style) {}

std::unique_ptr<AutopilotGame> AutopilotGame::Start(const RunnerOptions& options,
                                                    std::unique_ptr<Platform::PreferenceStorage> storage) {
    std::unique_ptr<GameSession> session = GameSession::Start(options, std::move(storage));
    if (!session) return nullptr;
    // A newcomer sees what a phone held upright shows, the narrowest view the game has.
    if (options.newcomer) session->engine().SetScreenSize(KNewcomerScreen.x, KNewcomerScreen.y, {}, 1.0f);
    return std::unique_ptr<AutopilotGame>(new AutopilotGame(std::move(session), AutopilotStyle(options)));
}

void AutopilotGame::Frame(float realSeconds) {
    driver_.Step();
    session_->Frame(realSeconds);
    ++frames_;
}

}  // namespace Quillfen::App
