/*
 * Turns a JSON script into timed input events, feeds them to the engine, and writes events back as
 * a script. LoadInputScript reads the file and ParseInputScript checks it event by event, with one
 * small parser per action key; the first mistake refuses the whole script. InputScriptPlayer then
 * owns the events: Check compares them with the loaded scene, and ApplyDue, called before each
 * engine tick, hands over those whose time has come. ApplyInputEvent does the handing over, mostly
 * through the engine's input queue. Throughout, an empty optional means success and a string is
 * the reason for failure.
 */
#include "app/InputScript.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>
#include <nlohmann/json.hpp>

#include "crow/GameplayManager.h"
#include "platform/base/FileBytes.h"
#include "platform/base/Format.h"
#include "platform/base/JsonText.h"
#include "platform/base/Log.h"
#include "platform/base/LogExcerpt.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/input/Joystick.h"
#include "platform/ui/UIInput.h"

namespace Quillfen::App {
namespace {

using nlohmann::json;

// Gives the JSON kind, such as "null" or "object", for the error texts below.
std::string TypeName(const json& value) { return value.type_name(); }

std::optional<std::string> ParseJoystick(const json& action, InputEvent& event) {
    if (action.is_string()) {
        const std::string word = action.get<std::string>();
        if (word == "press") {
            event.kind = InputEvent::Kind::JoystickPress;
            return std::nullopt;
        }
        if (word == "release") {
            event.kind = InputEvent::Kind::JoystickRelease;
            return std::nullopt;
        }
        return "\"joystick\" must be \"press\", \"release\" or [x, y], got \"" + Platform::LogExcerpt(word) + "\"";
    }
    if (action.is_array()) {
        // The size is tested first because reading a missing element of a const array is
        // undefined.
        if (action.size() != 2 || !action[0].is_number() || !action[1].is_number())
            return "\"joystick\" value must be two numbers [x, y]";
        // Checked as doubles: a float conversion of a value out of its range is undefined.
        const double x = action[0].get<double>(), y = action[1].get<double>();
        // Each component is limited on its own, not the length: [1, 1] passes although it is about
        // 1.41 long. The negated comparison also refuses NaN, for which every ordering test is
        // false.
        if (!(std::fabs(x) <= 1) || !(std::fabs(y) <= 1)) return "\"joystick\" value components must lie in [-1, 1]";
        event.kind = InputEvent::Kind::JoystickValue;
        event.value = {static_cast<float>(x), static_cast<float>(y)};
        return std::nullopt;
    }
    return "\"joystick\" must be \"press\", \"release\" or [x, y], got " + TypeName(action);
}

std::optional<std::string> ParseAction(const json& action, InputEvent& event) {
    if (action.is_string() && action.get<std::string>() == "StartPlay") {
        event.kind = InputEvent::Kind::StartPlay;
        return std::nullopt;
    }
    const std::string got = action.is_string() ? "\"" + Platform::LogExcerpt(action.get_ref<const std::string&>()) + "\"" : TypeName(action);
    return "unknown action " + got + " for \"do\" (the actions are: \"StartPlay\")";
}

// The JSON type picks the kind of tap: a string is a scene path, an array a screen point. Whether
// the path names an object is not known here; that comes out in ApplyInputEvent.
std::optional<std::string> ParseTap(const json& target, InputEvent& event) {
    if (target.is_string()) {
        event.kind = InputEvent::Kind::TapObject;
        event.path = target.get<std::string>();
        if (event.path.empty()) return "\"tap\" path must not be empty";
        return std::nullopt;
    }
    if (target.is_array()) {
        if (target.size() != 2 || !target[0].is_number() || !target[1].is_number())
            return "\"tap\" point must be two numbers [x, y] (screen pixels)";
        const double x = target[0].get<double>(), y = target[1].get<double>();
        // The bound is the largest float, not the largest double: 1e39 is a finite double but lies
        // beyond about 3.4e38, so it is refused before the cast.
        constexpr double largest = std::numeric_limits<float>::max();
        if (!(std::fabs(x) <= largest) || !(std::fabs(y) <= largest)) return "\"tap\" point must be finite";
        event.kind = InputEvent::Kind::TapPoint;
        event.value = {static_cast<float>(x), static_cast<float>(y)};
        return std::nullopt;
    }
    return "\"tap\" must be an object's scene path or a screen point [x, y], got " + TypeName(target);
}

// ParsePad reads this table and PadName searches it backwards, so a script written here uses names
// that can be read again. A new button needs a row here and a mention in ParsePad's error text,
// which lists the names by hand.
constexpr std::pair<const char*, Platform::PadButton> KPadButtons[] = {
    {"south", Platform::PadButton::South}, {"east", Platform::PadButton::East}, {"menu", Platform::PadButton::Menu},
    {"up", Platform::PadButton::Up},       {"down", Platform::PadButton::Down}, {"left", Platform::PadButton::Left},
    {"right", Platform::PadButton::Right}};

std::optional<std::string> ParsePad(const json& button, InputEvent& event) {
    // The type test stands before the get, which would throw on a value that is no string.
    for (const auto& [name, pad] : KPadButtons)
        if (button.is_string() && button.get<std::string>() == name) {
            event.kind = InputEvent::Kind::Pad;
            event.button = pad;
            return std::nullopt;
        }
    const std::string got = button.is_string() ? "\"" + Platform::LogExcerpt(button.get_ref<const std::string&>()) + "\"" : TypeName(button);
    return "\"pad\" must be \"south\", \"east\", \"menu\", \"up\", \"down\", \"left\" or \"right\", got " + got;
}

const char* PadName(Platform::PadButton button) {
    for (const auto& [name, pad] : KPadButtons)
        if (pad == button) return name;
    return "?";
}

// Checks the time first, then that exactly one action key is present, and only then parses that
// action's value. Unknown keys are errors, so a misspelt key cannot pass unnoticed.
std::optional<std::string> ParseEvent(const json& item, InputEvent& event) {
    if (!item.is_object()) return "expected an object, got " + TypeName(item);
    const auto t = item.find("t");
    if (t == item.end() || !t->is_number()) return "needs a number \"t\" (seconds of game time)";
    event.t = t->get<double>();
    if (!std::isfinite(event.t) || event.t < 0) return "\"t\" must be zero or more";
    const json* joystick = nullptr;
    const json* action = nullptr;
    const json* tap = nullptr;
    const json* pad = nullptr;
    std::string first;  // the action key met first
    for (auto it = item.begin(); it != item.end(); ++it) {
        if (it.key() == "t") continue;
        // Picks the pointer that belongs to the key, or null for an unknown one. Objects of this
        // JSON type iterate in key order, not file order: {"t": 1, "tap": [5, 5], "pad": "south"}
        // is reported as having both "pad" and "tap".
        const json** slot = it.key() == "joystick" ? &joystick
                            : it.key() == "do"     ? &action
                            : it.key() == "tap"    ? &tap
                            : it.key() == "pad"    ? &pad
                                                   : nullptr;
        if (!slot) return "unknown key \"" + Platform::LogExcerpt(it.key()) + "\"";
        if (!first.empty()) return "has both \"" + first + "\" and \"" + Platform::LogExcerpt(it.key()) + "\"; an event does one thing";
        first = it.key();
        *slot = &it.value();
    }
    // At most one pointer is set by now, so the order of these tests does not matter. A key with a
    // null value still counts as present and fails in its own parser with "got null".
    if (action) return ParseAction(*action, event);
    if (tap) return ParseTap(*tap, event);
    if (pad) return ParsePad(*pad, event);
    if (!joystick) return "needs an action (\"joystick\", \"do\", \"tap\" or \"pad\")";
    return ParseJoystick(*joystick, event);
}

}  // namespace

// The result holds either events or an error, not both. An empty array is valid and gives neither.
// Times are not required to rise; the events keep their file order.
ScriptResult ParseInputScript(std::string_view text) {
    ScriptResult result;
    Platform::JsonTextError parseError;
    const std::optional<json> parsed = Platform::ParseJsonText(text, Platform::KFlatJsonDepth, parseError);
    if (!parsed) {
        result.error = "not valid JSON: " + parseError.location + ": " + parseError.reason;
        return result;
    }
    const json& document = *parsed;
    if (!document.is_array()) {
        result.error = "expected a JSON array of events, got " + TypeName(document);
        return result;
    }
    for (std::size_t i = 0; i < document.size(); ++i) {
        InputEvent event;
        if (auto error = ParseEvent(document[i], event)) {
            // Counting starts at zero, as in ApplyDue, so an event has the same number in parse
            // errors and in messages during the run.
            result.error = "event " + std::to_string(i) + ": " + *error;
            result.events.clear();
            return result;
        }
        result.events.push_back(event);
    }
    return result;
}

namespace {

// A file of known size in one read (a character at a time costs the wasm runner a hundredth of a
// second on the full game's script); a pipe, or a file that says it is empty, as it comes.
std::optional<std::string> ReadScriptText(const std::string& path) { return Platform::ReadFileBytes(path).bytes; }

}  // namespace

ScriptResult LoadInputScript(const std::string& path) {
    ScriptResult result;
    std::error_code error;
    // Gives a folder a message of its own. With the error_code overload a failed lookup does not
    // throw but counts as no folder, and the read below then decides.
    if (std::filesystem::is_directory(path, error)) {
        result.error = path + ": is a folder, not a script file";
        return result;
    }
    const std::optional<std::string> text = ReadScriptText(path);
    if (!text) {
        result.error = path + ": cannot read the script";
        return result;
    }
    result = ParseInputScript(*text);
    // Puts the file in front of the parser's reason, as in "run.json: event 2: ...".
    if (!result.error.empty()) result.error = path + ": " + result.error;
    return result;
}

InputScriptPlayer::InputScriptPlayer(std::vector<InputEvent> events) : events_(std::move(events)) {}
InputScriptPlayer::~InputScriptPlayer() = default;
InputScriptPlayer::InputScriptPlayer(InputScriptPlayer&&) noexcept = default;
InputScriptPlayer& InputScriptPlayer::operator=(InputScriptPlayer&&) noexcept = default;

// Stops at the first event the scene cannot serve. Taps and pad buttons ask nothing of the scene
// here.
std::optional<std::string> InputScriptPlayer::Check(Platform::Scene& scene) const {
    // Tapped objects are looked up when the tap is due: screens are built after the first frame.
    for (const InputEvent& event : events_) {
        switch (event.kind) {
            case InputEvent::Kind::StartPlay:
                if (!scene.FindComponent<GameLogic::GameplayManager>())
                    return "the script starts play, but the scene has no GameplayManager";
                break;
            case InputEvent::Kind::TapObject:
            case InputEvent::Kind::TapPoint:
            case InputEvent::Kind::Pad: break;
            // Covers the three joystick kinds. A kind added to the enum without its own case would
            // also be made to need a joystick.
            default:
                if (!scene.FindComponent<Platform::Joystick>()) return "the script drives a joystick, but the scene has none";
        }
    }
    return std::nullopt;
}

std::optional<std::string> InputScriptPlayer::ApplyDue(Platform::Engine& engine) {
    // With the clock at 0.4999995, an event at 0.5 is still taken in this frame instead of one
    // frame late.
    constexpr double KTolerance = 1e-6;  // frame sums of 1/60 s are not exact
    const double gameTime = engine.clock().time();
    // Only the next event is looked at, so an event waits for those before it in the file: with
    // times 2.0 and then 1.0, both are applied at 2.0. Several due events go out in the same call.
    while (!stopped_ && next_ < events_.size() && events_[next_].t <= gameTime + KTolerance) {
        // The position moves on before the event is applied, so a failed event is not tried again
        // and counts towards Finished.
        const std::size_t index = next_++;
        if (auto error = ApplyInputEvent(engine, events_[index], "event " + std::to_string(index))) {
            stopped_ = true;
            return error;
        }
    }
    return std::nullopt;
}

// A returned reason stops the player for good, while a warning lets the script go on. Just a path
// that names no object is a reason; taps that miss are warnings.
std::optional<std::string> ApplyInputEvent(Platform::Engine& engine, const InputEvent& event, const std::string& name) {
    Platform::Scene& scene = engine.scene();
    Platform::InputQueue& queue = engine.input();
    switch (event.kind) {
        case InputEvent::Kind::StartPlay:
            // An action, not a hand on the controls: for tests that begin in flight.
            if (auto* gameplay = scene.FindComponent<GameLogic::GameplayManager>()) gameplay->StartPlay();
            return std::nullopt;
        case InputEvent::Kind::TapPoint:
            // The raycast serves the warning alone; the tap is queued whether or not it would hit
            // something.
            if (!engine.ui().Raycast(event.value))
                Platform::Log::Warning(name + ": the tap at " + Platform::ToText(event.value) + " landed on no UI");
            queue.Tap(event.value);
            return std::nullopt;
        case InputEvent::Kind::TapObject: {
            Platform::SceneObject* object = scene.Find(event.path);
            if (!object) return name + ": no object at \"" + Platform::LogExcerpt(event.path) + "\" to tap";
            Platform::Vec2 centre;
            // Aim fills in the centre. An object that is not shown gets no tap at all. One that is
            // shown but not reached is still tapped, so whatever receives input at that point gets
            // it, and the warning tells why the target did not.
            const Platform::TapResult result = engine.ui().Aim(*object, centre);
            if (result != Platform::TapResult::NotShown) queue.Tap(centre);
            if (result != Platform::TapResult::Reached)
                Platform::Log::Warning(name + ": the tap on \"" + Platform::LogExcerpt(event.path) + "\" did not reach it (" +
                                       Platform::TapResultName(result) + ")");
            return std::nullopt;
        }
        case InputEvent::Kind::Pad: queue.Pad(event.button); return std::nullopt;
        case InputEvent::Kind::JoystickPress: queue.JoystickPress(); return std::nullopt;
        case InputEvent::Kind::JoystickValue: queue.JoystickValue(event.value); return std::nullopt;
        case InputEvent::Kind::JoystickRelease: queue.JoystickRelease(); return std::nullopt;
    }
    // Each kind returns inside the switch; this line is for a value outside the enum.
    return std::nullopt;
}

namespace {

// Milliseconds, rounded down: the event then falls due in the frame it was taken from.
double ScriptTime(double t) { return std::floor(t * 1000.0) / 1000.0; }

}  // namespace

std::string WriteInputScript(const std::vector<InputEvent>& events) {
    std::string text = "[\n";
    for (std::size_t i = 0; i < events.size(); ++i) {
        const InputEvent& e = events[i];
        // The ordered type keeps insertion order, so "t" leads each line; the plain json type
        // would sort "joystick" before it.
        nlohmann::ordered_json item;
        // Frame 40 at 1/60 s is at 0.66667, written as 0.666: due in that frame but not in the one
        // before, at 0.65. Rounded up to 0.667 it would slip to the next frame, because the gap
        // exceeds the tolerance in ApplyDue.
        item["t"] = ScriptTime(e.t);
        switch (e.kind) {
            case InputEvent::Kind::JoystickPress: item["joystick"] = "press"; break;
            case InputEvent::Kind::JoystickRelease: item["joystick"] = "release"; break;
            case InputEvent::Kind::JoystickValue:
                item["joystick"] = {Platform::Joystick::RoundComponent(e.value.x), Platform::Joystick::RoundComponent(e.value.y)};
                break;
            case InputEvent::Kind::StartPlay: item["do"] = "StartPlay"; break;
            case InputEvent::Kind::TapObject: item["tap"] = e.path; break;
            // Screen points are written as they are, without the rounding that joystick values
            // get.
            case InputEvent::Kind::TapPoint: item["tap"] = {e.value.x, e.value.y}; break;
            case InputEvent::Kind::Pad: item["pad"] = PadName(e.button); break;
        }
        // JSON allows no comma after the last element. With no events the text is just the two
        // brackets, which parses as an empty script.
        text += "  " + item.dump() + (i + 1 < events.size() ? ",\n" : "\n");
    }
    return text + "]\n";
}

}  // namespace Quillfen::App
