// Taps in the runner's scripts, by scene path and by screen point, routed like a finger; and the
// screens and HUD in the dump.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/HeadlessRunner.h"
#include "app/InputScript.h"
#include "app/RunnerRun.h"
#include "platform/base/Log.h"

namespace Quillfen::App {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// Fixture whose Run takes the script as text and begins as a new player each time, so several runs
// in one test do not affect each other through the store.
class ScriptTapTest : public DuskCrowTest::RunnerRun {
protected:
    ScriptTapTest() : RunnerRun("duskcrow-tap-") {}

    // Runs `script` for `frames` on a new player's store; the dump, or null when the run failed.
    ordered_json Run(const std::string& script, int frames, int expectedExit = 0) {
        // An earlier run saves that the intro was shown, and the next one would then start without
        // it. On the first call there is no folder yet, which remove_all accepts.
        fs::remove_all(dir / "data");
        // The file name is the same for every run; script errors in the log begin with it.
        options.script = Write("script.json", script);
        options.frames = frames;
        // The class name is needed: this Run hides the base's.
        return RunnerRun::Run(expectedExit);
    }
    // The texts of the warnings in log order. The fixture does not empty the log between runs, so
    // this covers the runs of the test so far.
    std::vector<std::string> Warnings() const {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines())
            if (line.level == Platform::LogLevel::Warning) lines.push_back(line.text);
        return lines;
    }
};

TEST_F(ScriptTapTest, ANewPlayerTapsThroughTheIntroIntoTheFirstFlight) {
    // Half a second without input: the first intro page is up, with the home screen still listed
    // beneath it.
    const ordered_json intro = Run("[]", 30);
    EXPECT_EQ(intro["screens"], ordered_json::parse(R"(["HomeScreen", "IntroScreen1"])"));
    EXPECT_EQ(intro["hud"], ordered_json::parse(R"({"lightCount": "0", "banner": null, "numberText": ""})"));
    // Showing the intro is enough to store this; no tap was needed.
    EXPECT_EQ(intro["prefs"]["ints"]["user_login_key"], 1);

    // One tap of each form: the first page by its scene path, the second by a screen point.
    const std::string taps = R"([{"t": 0.5, "tap": "UI/Screens/IntroScreen1"}, {"t": 1.0, "tap": [640, 360]}])";
    // 45 frames are 0.75 s, between the taps at 0.5 s and 1.0 s, so just one page has turned.
    const ordered_json pageTwo = Run(taps, 45);
    EXPECT_EQ(pageTwo["screens"], ordered_json::parse(R"(["HomeScreen", "IntroScreen2"])"));
    // The same script for 3 s takes in both taps, and the home and intro screens are gone.
    const ordered_json flying = Run(taps, 3 * 60);
    EXPECT_EQ(flying["screens"], ordered_json::parse(R"(["GameScreen"])"));
    EXPECT_EQ(flying["crow"]["status"], "Flying");
    // The message after << is evaluated only when the check fails, and then the list has a front.
    EXPECT_TRUE(Warnings().empty()) << Warnings().front();
}

TEST_F(ScriptTapTest, ATapThatDoesNotReachItsObjectWarnsAndTheScriptGoesOn) {
    // Intro page 1 lies over the home screen: the start button's tap turns the page instead.
    const ordered_json state = Run(R"([{"t": 0.2, "tap": "UI/Screens/HomeScreen/StartButton"},
                                       {"t": 0.3, "tap": "UI/Screens/GameScreen"},
                                       {"t": 0.4, "tap": [-5, 10]}])",
                                   30);
    // One page has turned, not two: the covered button's tap went to the page above it, and the
    // other two taps changed nothing.
    EXPECT_EQ(state["screens"], ordered_json::parse(R"(["HomeScreen", "IntroScreen2"])"));
    // Comparing the whole list fixes the wording and the order and rules out further warnings.
    // Each text names its event by index from 0, and points are printed with two decimals.
    EXPECT_EQ(Warnings(), (std::vector<std::string>{
                              "event 0: the tap on \"UI/Screens/HomeScreen/StartButton\" did not reach it (covered)",
                              "event 1: the tap on \"UI/Screens/GameScreen\" did not reach it (not shown)",
                              "event 2: the tap at (-5.00, 10.00) landed on no UI"}));
}

TEST_F(ScriptTapTest, ATapOnAPathThatNamesNoObjectStopsTheRunAtThatEvent) {
    // Unlike an object that is covered or not shown, a path without an object is an error: the run
    // ends with exit code 1 at event 1, although event 2 names a real page.
    Run(R"([{"t": 0.1, "tap": "UI/Screens/IntroScreen1"}, {"t": 0.2, "tap": "UI/Screens/Nothing"},
            {"t": 0.3, "tap": "UI/Screens/IntroScreen2"}])",
        60, 1);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().level, Platform::LogLevel::Error);
    EXPECT_NE(log.Lines().back().text.find("script.json: event 1: no object at \"UI/Screens/Nothing\" to tap"),
              std::string::npos)
        << log.Lines().back().text;
}

// A player with only a gamepad: south turns the intro's pages (nothing to focus there), menu
// opens the map in flight, east closes it again.
TEST_F(ScriptTapTest, AGamepadAloneGetsThroughTheIntroIntoAFlightAndOpensAndClosesTheMap) {
    // The closing bracket is left off so that the second run can add one more event to the same
    // list.
    const std::string pad = R"([{"t": 0.5, "pad": "south"}, {"t": 1.0, "pad": "south"}, {"t": 4.5, "pad": "menu"})";
    // 300 frames reach past the menu press at 4.5 s, so the run ends with the map open over the
    // game screen.
    const ordered_json flying = Run(pad + "]", 5 * 60);
    EXPECT_EQ(flying["screens"], ordered_json::parse(R"(["GameScreen", "MapScreen"])"));
    EXPECT_EQ(flying["crow"]["status"], "Flying");
    // The map pauses the game clock, so east comes at the same moment.
    const ordered_json closed = Run(pad + R"(, {"t": 4.5, "pad": "east"}])", 5 * 60 + 30);
    EXPECT_EQ(closed["screens"], ordered_json::parse(R"(["GameScreen"])"));
    // In the first run the crow stopped where the map opened. With the map closed at once it flies
    // on until the end, so the positions must differ.
    EXPECT_NE(closed["crow"]["position"], flying["crow"]["position"]) << "the flight went on once the map closed";
    EXPECT_TRUE(Warnings().empty()) << Warnings().front();
}

TEST_F(ScriptTapTest, MalformedTapsNameTheEventAndTheProblem) {
    struct Case {
        const char* script;
        const char* expected;
    };
    // These cover a wrong type, an empty path, too few numbers, a string in place of a number, two
    // actions in one event and an unknown button.
    for (auto [script, expected] : {
             Case{R"([{"t": 0, "tap": 3}])", "event 0: \"tap\" must be an object's scene path or a screen point"},
             Case{R"([{"t": 0, "tap": ""}])", "event 0: \"tap\" path must not be empty"},
             Case{R"([{"t": 0, "tap": [1]}])", "event 0: \"tap\" point must be two numbers [x, y]"},
             Case{R"([{"t": 0, "tap": [1, "2"]}])", "event 0: \"tap\" point must be two numbers [x, y]"},
             Case{R"([{"t": 0, "joystick": "press"}, {"t": 1, "tap": "UI", "joystick": "release"}])",
                  "event 1: has both \"joystick\" and \"tap\"; an event does one thing"},
             Case{R"([{"t": 0, "pad": "start"}])", "event 0: \"pad\" must be \"south\", \"east\", \"menu\""},
             Case{R"([{"t": 0, "pad": 1}])", "event 0: \"pad\" must be"},
         }) {
        const ScriptResult result = ParseInputScript(script);
        EXPECT_NE(result.error.find(expected), std::string::npos) << script << " -> " << result.error;
        // Nothing is handed out on an error, even where event 0 was valid.
        EXPECT_TRUE(result.events.empty());
    }
    const ScriptResult ok = ParseInputScript(R"([{"t": 2, "tap": "UI/Screens/HomeScreen"}, {"t": 3, "tap": [4, 5.5]}])");
    // Stops here with the parser's message, since a rejected script has no events to index.
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    // The type of the "tap" value picks the kind: a string gives TapObject and fills path, an
    // array gives TapPoint and fills value.
    EXPECT_EQ(ok.events[0].kind, InputEvent::Kind::TapObject);
    EXPECT_EQ(ok.events[0].path, "UI/Screens/HomeScreen");
    EXPECT_EQ(ok.events[1].kind, InputEvent::Kind::TapPoint);
    // 4 and 5.5 are exact as floats, so plain equality works without a tolerance.
    EXPECT_EQ(ok.events[1].value, (Platform::Vec2{4, 5.5f}));
}

}  // namespace
}  // namespace Quillfen::App
