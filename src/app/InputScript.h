#pragma once
// Timed input for the headless runner: a JSON array of events, each applied at the first frame
// whose game clock has reached its `t`, in file order. An event moves the joystick
// ({"t": 0.5, "joystick": "press" | [x, y] | "release"}), does one of the game's actions
// ({"t": 1.0, "do": "StartPlay"}), or taps the UI like a finger: the object at a scene path on
// its centre ({"t": 2.0, "tap": "UI/Screens/HomeScreen/StartButton"}) or a screen point in
// pixels, y up ({"t": 2.0, "tap": [640, 360]}), or presses a gamepad button, queued for the
// engine as a pad's would be ({"t": 3.0, "pad": "south" | "east" | "menu" | "up" | "down" |
// "left" | "right"}).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/input/InputQueue.h"

namespace Platform {
class Scene;
class UIInput;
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

// Applies one event now: the joystick's, the action, or a tap routed through `input`. A tap on
// a path that names no object is the reason returned; a tap that does not reach its object is
// logged as a warning. `name` says which event it was in what is logged.
std::optional<std::string> ApplyInputEvent(Platform::Scene& scene, Platform::UIInput& input, const InputEvent& event,
                                           const std::string& name);

// Feeds due events into the scene between frames.
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(std::vector<InputEvent> events);
    ~InputScriptPlayer();
    InputScriptPlayer(InputScriptPlayer&&) noexcept;
    InputScriptPlayer& operator=(InputScriptPlayer&&) noexcept;

    // The scene must offer what the events drive; otherwise the reason.
    std::optional<std::string> Check(Platform::Scene& scene) const;
    // Taps go through `input`, the front end's routing of the scene's UI; without one the
    // player routes them itself.
    void UseUIInput(Platform::UIInput* input) { input_ = input; }
    // Applies what is due. A tap on a path that names no object stops the script: the reason,
    // naming the event, and no later event is applied. A tap that does not reach its object is
    // logged as a warning and the script goes on.
    std::optional<std::string> ApplyDue(Platform::Scene& scene, double gameTime);
    bool Finished() const { return next_ >= events_.size(); }

private:
    std::vector<InputEvent> events_;
    std::size_t next_ = 0;
    bool stopped_ = false;
    Platform::UIInput* input_ = nullptr;
    std::unique_ptr<Platform::UIInput> ownInput_;
};

}  // namespace Quillfen::App
