#include "app/InputScript.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "crow/GameplayManager.h"
#include "platform/Joystick.h"
#include "platform/Scene.h"

namespace Quillfen::App {
namespace {

using nlohmann::json;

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
        return "\"joystick\" must be \"press\", \"release\" or [x, y], got \"" + word + "\"";
    }
    if (action.is_array()) {
        if (action.size() != 2 || !action[0].is_number() || !action[1].is_number())
            return "\"joystick\" value must be two numbers [x, y]";
        const float x = action[0].get<float>(), y = action[1].get<float>();
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1 || std::fabs(y) > 1)
            return "\"joystick\" value components must lie in [-1, 1]";
        event.kind = InputEvent::Kind::JoystickValue;
        event.value = {x, y};
        return std::nullopt;
    }
    return "\"joystick\" must be \"press\", \"release\" or [x, y], got " + TypeName(action);
}

std::optional<std::string> ParseAction(const json& action, InputEvent& event) {
    if (action.is_string() && action.get<std::string>() == "StartPlay") {
        event.kind = InputEvent::Kind::StartPlay;
        return std::nullopt;
    }
    const std::string got = action.is_string() ? "\"" + action.get<std::string>() + "\"" : TypeName(action);
    return "unknown action " + got + " for \"do\" (the actions are: \"StartPlay\")";
}

std::optional<std::string> ParseEvent(const json& item, InputEvent& event) {
    if (!item.is_object()) return "expected an object, got " + TypeName(item);
    const auto t = item.find("t");
    if (t == item.end() || !t->is_number()) return "needs a number \"t\" (seconds of game time)";
    event.t = t->get<double>();
    if (!std::isfinite(event.t) || event.t < 0) return "\"t\" must be zero or more";
    const json* joystick = nullptr;
    const json* action = nullptr;
    for (auto it = item.begin(); it != item.end(); ++it) {
        if (it.key() == "t") continue;
        if (it.key() == "joystick")
            joystick = &it.value();
        else if (it.key() == "do")
            action = &it.value();
        else
            return "unknown key \"" + it.key() + "\"";
    }
    if (joystick && action) return "has both \"joystick\" and \"do\"; an event does one thing";
    if (action) return ParseAction(*action, event);
    if (!joystick) return "needs an action (\"joystick\" or \"do\")";
    return ParseJoystick(*joystick, event);
}

}  // namespace

ScriptResult ParseInputScript(std::string_view text) {
    ScriptResult result;
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& e) {
        result.error = std::string("not valid JSON: ") + e.what();
        return result;
    }
    if (!document.is_array()) {
        result.error = "expected a JSON array of events, got " + TypeName(document);
        return result;
    }
    for (std::size_t i = 0; i < document.size(); ++i) {
        InputEvent event;
        if (auto error = ParseEvent(document[i], event)) {
            result.error = "event " + std::to_string(i) + ": " + *error;
            result.events.clear();
            return result;
        }
        result.events.push_back(event);
    }
    return result;
}

std::optional<std::string> InputScriptPlayer::Check(Platform::Scene& scene) const {
    for (const InputEvent& event : events_) {
        if (event.kind == InputEvent::Kind::StartPlay) {
            if (!scene.FindComponent<GameLogic::GameplayManager>())
                return "the script starts play, but the scene has no GameplayManager";
        } else if (!scene.FindComponent<Platform::Joystick>()) {
            return "the script drives a joystick, but the scene has none";
        }
    }
    return std::nullopt;
}

void InputScriptPlayer::ApplyDue(Platform::Scene& scene, double gameTime) {
    constexpr double KTolerance = 1e-6;  // frame sums of 1/60 s are not exact
    while (next_ < events_.size() && events_[next_].t <= gameTime + KTolerance) {
        const InputEvent& event = events_[next_++];
        if (event.kind == InputEvent::Kind::StartPlay) {
            if (auto* gameplay = scene.FindComponent<GameLogic::GameplayManager>()) gameplay->StartPlay();
            continue;
        }
        Platform::Joystick* joystick = scene.FindComponent<Platform::Joystick>();
        if (!joystick) continue;
        switch (event.kind) {
            case InputEvent::Kind::JoystickPress: joystick->Press(); break;
            case InputEvent::Kind::JoystickValue: joystick->SetValue(event.value); break;
            case InputEvent::Kind::JoystickRelease: joystick->Release(); break;
            case InputEvent::Kind::StartPlay: break;
        }
    }
}

}  // namespace Quillfen::App
