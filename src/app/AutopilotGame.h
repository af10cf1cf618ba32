#pragma once
// One game with the autopilot at the controls: the engine, the scene, the UI routing and the
// recorded input, with no window. Frame() lets the autopilot look and act, then runs one engine frame.
#include <memory>
#include <optional>
#include <string>

#include "app/AutopilotDriver.h"
#include "app/GameSession.h"
#include "app/RunnerOptions.h"

namespace Platform {
class PreferenceStorage;
}

namespace Quillfen::App {

class AutopilotGame {
public:
    struct ScreenSize {
        int x, y;
    };
    static constexpr ScreenSize KNewcomerScreen{390, 844};  // a phone in portrait, in points

    // The scene, assets and seed come from `options`. Nothing when the scene could not be
    // loaded (logged).
    static std::unique_ptr<AutopilotGame> Start(const RunnerOptions& options,
                                                std::unique_ptr<Platform::PreferenceStorage> storage);

    // The autopilot looks and acts, then one engine frame of `realSeconds` runs.
    void Frame(float realSeconds = GameSession::KFixedFrame);
    bool Playing() const { return autopilot().outcome() == Autopilot::Autopilot::Outcome::Playing; }

    GameSession& session() { return *session_; }
    Platform::Engine& engine() { return session_->engine(); }
    const Autopilot::Autopilot& autopilot() const { return driver_.autopilot(); }
    const RecordedInput& input() const { return driver_.input(); }
    int frames() const { return frames_; }

private:
    AutopilotGame(std::unique_ptr<GameSession> session, Autopilot::Autopilot::Style style);

    std::unique_ptr<GameSession> session_;
    AutopilotDriver driver_;
    int frames_ = 0;
};

}  // namespace Quillfen::App
