// The runner playing the default world: the crow's and the mountains' state in the dump, the
// "do" events of a script, and the scene checks of the loader.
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

// Plays short headless runs in-process and checks them through the state dump, the last log line
// or the script parser's result. Each test sets fields of the inherited options before it calls
// Run, which returns the dump as JSON; runs that must be refused go through RunFails, which reads
// the log instead. A second run in one test counts its frames from the start again, but keeps the
// options and the data folder, and with it whatever the earlier run saved there.
class PlayScriptTest : public DuskCrowTest::RunnerRun {
protected:
    PlayScriptTest() : RunnerRun("duskcrow-play-") {}
    void SetUp() override {
        RunnerRun::SetUp();
        // One second at 60 frames a second, so a script event at 0.5 s falls inside a run that
        // keeps this default.
        options.frames = 60;
    }
    // Expects exit code 1 and looks for `expected` in the newest log line only, so the reason must
    // be the last thing logged. That also lets one test call it several times without matching an
    // earlier failure.
    void RunFails(const std::string& expected) {
        Run(1);
        EXPECT_NE(LastLog().find(expected), std::string::npos) << LastLog();
    }
};

TEST_F(PlayScriptTest, BeforeAnyFlightTheCrowIsDeadWithFullStaminaAndTheMountainsAreListed) {
    const ordered_json state = Run();
    const ordered_json& crow = state["crow"];
    EXPECT_EQ(crow["status"], "Dead");
    EXPECT_EQ(crow["stamina"], 100.0);
    EXPECT_EQ(crow["health"], 3);
    const ordered_json& mountains = state["mountains"];
    // With fewer than two mountains the loop below would check nothing and still pass.
    ASSERT_GE(mountains.size(), 2u);
    EXPECT_EQ(mountains[0], ordered_json::parse(R"({"index": 1, "lit": false, "need": 0})"));
    // Array positions count from 0 and mountain indexes from 1, hence i + 1. The needs must rise
    // strictly from the first mountain's 0, so two equal needs fail.
    for (std::size_t i = 1; i < mountains.size(); ++i) {
        EXPECT_EQ(mountains[i]["index"], i + 1);
        EXPECT_FALSE(mountains[i]["lit"].get<bool>());
        EXPECT_GT(mountains[i]["need"].get<int>(), mountains[i - 1]["need"].get<int>());
    }
}

TEST_F(PlayScriptTest, TheShippedScriptFliesOutAndBackToLightTheFirstMountain) {
    options.script = std::string(DUSKCROW_ASSET_DIR) + "/scripts/light-first-mountain.json";
    options.frames = 6 * 60;
    const ordered_json flying = Run();
    EXPECT_EQ(flying["crow"]["status"], "Docking") << "flew back into the dock after the grace";
    EXPECT_FALSE(flying["mountains"][0]["lit"].get<bool>());

    // Replays the script from its beginning for 780 frames, rather than adding 13 seconds to the 6
    // already flown.
    options.frames = 13 * 60;
    const ordered_json state = Run();
    EXPECT_EQ(state["mountains"][0], ordered_json::parse(R"({"index": 1, "lit": true, "need": 0})"));
    EXPECT_FALSE(state["mountains"][1]["lit"].get<bool>());
    const ordered_json& prefs = state["prefs"];
    EXPECT_EQ(prefs["strings"]["mountain_light_status_key"], "1:True");
    EXPECT_EQ(prefs["ints"]["current_mountain_key"], 1);
    // A need of 0 spends nothing: what the flight gathered on its way in is still held (and the
    // flight out again may gather more).
    EXPECT_GE(prefs["ints"]["current_light_count"].get<int>(), flying["prefs"]["ints"]["current_light_count"].get<int>());
    EXPECT_EQ(state["crow"]["status"], "Flying") << "took off again after lighting";
    // Below the full 100 because the new flight may already have used some stamina.
    EXPECT_GT(state["crow"]["stamina"].get<float>(), 90.0f) << "refilled";
    EXPECT_EQ(state["crow"]["health"], 3);
}

TEST_F(PlayScriptTest, StartPlayPutsTheCrowAtTheDepartureAndFlies) {
    options.script = Write("start.json", R"([{"t": 0.5, "do": "StartPlay"}])");
    // 0.5 s is frame 30 at 60 a second: a run of exactly 30 frames ends before the event shows,
    // and two more are enough to start play and fly for one frame.
    options.frames = 30;
    const ordered_json before = Run();
    EXPECT_EQ(before["crow"]["status"], "Dead");
    options.frames = 32;
    const ordered_json after = Run();
    EXPECT_EQ(after["crow"]["status"], "Flying");
    // Mountain 1's departure point, one frame of flight away.
    EXPECT_NEAR(after["crow"]["position"][0].get<float>(), -480.0f, 0.2f);
    EXPECT_NEAR(after["crow"]["position"][1].get<float>(), -368.0f, 0.2f);
}

// Calls the parser directly, without a run. Event numbers in the messages count from 0, so "event
// 1" is the second entry.
TEST_F(PlayScriptTest, ScriptActionsAreCheckedByEventIndex) {
    struct Case {
        const char* script;
        const char* expected;
    };
    for (auto [script, expected] : {
             Case{R"([{"t": 0, "do": "StartPlay"}, {"t": 1, "do": "Fly"}])",
                  "event 1: unknown action \"Fly\" for \"do\" (the actions are: \"StartPlay\")"},
             Case{R"([{"t": 0, "do": 3}])", "event 0: unknown action number"},
             Case{R"([{"t": 0, "do": "StartPlay", "joystick": "press"}])", "event 0: has both"},
         }) {
        const ScriptResult result = ParseInputScript(script);
        EXPECT_NE(result.error.find(expected), std::string::npos) << script << " -> " << result.error;
        // One bad event rejects the whole script: in the first case the valid StartPlay before it
        // is dropped too.
        EXPECT_TRUE(result.events.empty());
    }
    // The same two kinds of input are accepted once they stand in separate events.
    const ScriptResult ok = ParseInputScript(R"([{"t": 1.0, "do": "StartPlay"}, {"t": 1.5, "joystick": "press"}])");
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    ASSERT_EQ(ok.events.size(), 2u);
    EXPECT_EQ(ok.events[0].kind, InputEvent::Kind::StartPlay);
    EXPECT_EQ(ok.events[0].t, 1.0);
}

TEST_F(PlayScriptTest, StartingPlayNeedsThePlayControlInTheScene) {
    options.scene = Write("sandbox.json", R"({"objects": [{"name": "Joystick", "components": [{"type": "Joystick"}]}]})");
    options.script = Write("start.json", R"([{"t": 0.5, "do": "StartPlay"}])");
    RunFails("the script starts play, but the scene has no GameplayManager");
}

TEST_F(PlayScriptTest, AWorldWithoutMountainsOrWithTwoOfOneIndexDoesNotLoad) {
    options.scene = Write("empty.json", R"({"objects": [{"name": "Play", "components": [{"type": "GameplayManager"}]}]})");
    RunFails("the world has no mountain");
    EXPECT_NE(LastLog().find("empty.json"), std::string::npos) << LastLog();

    // Both mountains get index 4 and differ only in name, so the message has to tell them apart by
    // their path under the parent.
    const auto mountain = [](const char* name) {
        return std::string(R"({"name": ")") + name + R"(", "tag": "Mountain",
            "components": [{"type": "MountainController", "mountainIndex": 4}]})";
    };
    options.scene = Write("twins.json", R"({"objects": [{"name": "Mountains", "children": [)" + mountain("A") + ", " +
                                            mountain("B") + "]}]}");
    RunFails("two mountains share the index 4: 'Mountains/A' and 'Mountains/B'");
}

TEST_F(PlayScriptTest, ABrokenCrowDataAssetStopsTheRun) {
    // Works on a copy in the test's folder, which TearDown removes, so the shipped assets stay as
    // they are.
    fs::copy(DUSKCROW_ASSET_DIR, dir / "assets", fs::copy_options::recursive);
    // Opening the stream empties the copied file, leaving this one field as its content; the
    // temporary closes at the end of the statement, so the text is on disk before the run reads
    // it.
    std::ofstream(dir / "assets" / "data" / "CrowData.json") << R"({"StaminaDrainRate": -1})";
    options.assetDir = (dir / "assets").string();
    RunFails("StaminaDrainRate must be at least 0, got -1");
    EXPECT_NE(LastLog().find("CrowData.json"), std::string::npos) << LastLog();
}

}  // namespace
}  // namespace Quillfen::App
