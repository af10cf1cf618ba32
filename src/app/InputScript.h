#pragma once
// Timed input for the headless runner: a JSON array of events, each applied at the first frame
// whose game clock has reached its `t`, in file order. An event moves the joystick
// ({"t": 0.5, "joystick": "press" | [x, y] | "release"}), taps the UI like a finger: the object
// at a scene path on its centre ({"t": 2.0, "tap": "UI/Screens/HomeScreen/StartButton"}) or a
// screen point in pixels, y up ({"t": 2.0, "tap": [640, 360]}), or presses a gamepad button
// ({"t": 3.0, "pad": "south" | "east" | "menu" | "up" | "down" | "left" | "right"}): each goes
// into the engine's input queue as a device's input does, and the engine applies it in the
// input phase of that frame. One event is an action instead, for tests that start in flight
// without the screens that lead there: {"t": 1.0, "do": "StartPlay"} calls
// GameplayManager::StartPlay at once.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/input/InputQueue.h"

namespace Platform {
class Engine;
class Scene;
}  // namespace Platform

namespace Quillfen::App {

struct InputEvent {
    enum class Kind { JoystickPress, JoystickValue, JoystickRelease, StartPlay, TapObject, TapPoint, Pad };
    double t = 0;  // seconds of game time
    Kind kind = Kind::JoystickPress;
    Platform::Vec2 value{};  // the joystick's value, or the tapped screen point
    std::string path;        // the tapped object
    Platform::PadButton button = Platform::PadButton::South;
};

struct ScriptResult {
    std::vector<InputEvent> events;
    std::string error;  // "event 2: ..." when the script is malformed
};

ScriptResult ParseInputScript(std::string_view text);
// The script in the file at `path`; the error names the file.
ScriptResult LoadInputScript(const std::string& path);
// The events as a script file, one event a line; times go down to whole milliseconds so each
// event falls due in the frame it was taken from, and joystick values round to 0.001.
std::string WriteInputScript(const std::vector<InputEvent>& events);

// Queues one event for the engine's next input phase (the action runs now). A tap on a path
// that names no object is the reason returned; a tap that would not reach its object is logged
// as a warning. `name` says which event it was in what is logged.
std::optional<std::string> ApplyInputEvent(Platform::Engine& engine, const InputEvent& event, const std::string& name);

// Feeds due events to the engine between frames.
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(std::vector<InputEvent> events);
    ~InputScriptPlayer();
    InputScriptPlayer(InputScriptPlayer&&) noexcept;
    InputScriptPlayer& operator=(InputScriptPlayer&&) noexcept;

    // The scene must offer what the events drive; otherwise the reason.
    std::optional<std::string> Check(Platform::Scene& scene) const;
    // Applies what is due at the engine's game time. A tap on a path that names no object stops the script: the reason,
    // naming the event, and no later event is applied. A tap that does not reach its object is
    // logged as a warning and the script goes on.
    std::optional<std::string> ApplyDue(Platform::Engine& engine);
    bool Finished() const { return next_ >= events_.size(); }

private:
    std::vector<InputEvent> events_;
    std::size_t next_ = 0;
    bool stopped_ = false;
};

}  // namespace Quillfen::App
