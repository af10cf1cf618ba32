#pragma once
// Timed input for the headless runner: a JSON array of events, each applied at the first frame
// whose game clock has reached its `t`, in file order. An event either moves the joystick
// ({"t": 0.5, "joystick": "press" | [x, y] | "release"}) or does one of the game's actions
// ({"t": 1.0, "do": "StartPlay"}).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace Platform {
class Scene;
}

namespace Quillfen::App {

struct InputEvent {
    enum class Kind { JoystickPress, JoystickValue, JoystickRelease, StartPlay };
    double t = 0;  // seconds of game time
    Kind kind = Kind::JoystickPress;
    Platform::Vec2 value{};
};

struct ScriptResult {
    std::vector<InputEvent> events;
    std::string error;  // "event 2: ..." when the script is malformed
};

ScriptResult ParseInputScript(std::string_view text);

// Feeds due events into the scene between frames.
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(std::vector<InputEvent> events) : events_(std::move(events)) {}
    // The scene must offer what the events drive; otherwise the reason.
    std::optional<std::string> Check(Platform::Scene& scene) const;
    void ApplyDue(Platform::Scene& scene, double gameTime);
    bool Finished() const { return next_ >= events_.size(); }

private:
    std::vector<InputEvent> events_;
    std::size_t next_ = 0;
};

}  // namespace Quillfen::App
