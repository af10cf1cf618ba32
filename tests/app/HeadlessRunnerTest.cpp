/*
 * Runs the game without a window and checks what a user or a script sees of it: the printed state,
 * the saved file, the log and the exit status. Most tests write a script, scene or save into the
 * fixture's folder, point `options` at it, call Run and read the returned state, `output` or
 * `log`; runs that must fail are started as Run(1). Two tests start the real executable instead,
 * because signals and stderr belong to a process. The script parser is also tested directly, with
 * no run at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/HeadlessRunner.h"
#include "app/InputScript.h"
#include "app/RunnerOptions.h"
#include "app/RunnerRun.h"
#include "platform/base/Log.h"

using namespace Quillfen::App;
namespace fs = std::filesystem;

namespace {

class RunnerTest : public DuskCrowTest::RunnerRun {
protected:
    RunnerTest() : RunnerRun("duskcrow-runner-") {}
    // The base goes first, so nothing it sets up can replace the frame count afterwards. Tests
    // that need another length set it themselves.
    void SetUp() override {
        RunnerRun::SetUp();
        options.frames = 90;
    }
};

TEST_F(RunnerTest, SameSceneScriptAndSeedGiveTheSameBytes) {
    // Through the intro into the first flight, then a turn.
    options.script = Write("turn.json", R"([{"t": 0.2, "tap": "UI/Screens/IntroScreen1"},
                                            {"t": 0.4, "tap": "UI/Screens/IntroScreen2"},
                                            {"t": 1.0, "joystick": "press"}, {"t": 1.0, "joystick": [0.0, 1.0]},
                                            {"t": 1.4, "joystick": "release"}])");
    Run();
    // A copy, because the next Run replaces `output`.
    const std::string first = output;
    fs::remove_all(dir / "data");  // the first run saved the player as known
    Run();
    EXPECT_EQ(output, first);
    // Two runs that both did nothing would be equal as well. These two checks show that all the
    // frames ran and that the taps led through the intro into flight.
    EXPECT_NE(first.find("ran 90 frames"), std::string::npos);
    EXPECT_NE(first.find("\"status\":\"Flying\""), std::string::npos) << first;
}

// The save holds one value of each type, and each must come back under the group of its own type.
TEST_F(RunnerTest, DumpStartsWithTheStoreByType) {
    Write("data/prefs.json", R"({"ints": {"current_mountain_key": 3}, "floats": {"music_volume_key": 0.5},
                                 "strings": {"mountain_light_status_key": "1:True"}})");
    const nlohmann::ordered_json state = Run();
    ASSERT_TRUE(state.is_object());
    // The order can be checked only because ordered_json keeps keys as they were written; the
    // plain json type sorts them, which would put "camera" first.
    EXPECT_EQ(state.begin().key(), "prefs");
    const nlohmann::ordered_json& prefs = state["prefs"];
    EXPECT_EQ(prefs["ints"]["current_mountain_key"], 3);
    EXPECT_FLOAT_EQ(prefs["floats"]["music_volume_key"].get<float>(), 0.5f);
    EXPECT_EQ(prefs["strings"]["mountain_light_status_key"], "1:True");
    EXPECT_TRUE(state.contains("crow"));
    EXPECT_TRUE(state.contains("camera"));
}

TEST_F(RunnerTest, UnreadableStoreIsKeptAsideAndPlayStartsFromDefaults) {
    // The text breaks off inside a key, as a write cut short would leave it, so no value in it can
    // be used.
    Write("data/prefs.json", R"({"ints": {"current_mount)");
    const nlohmann::ordered_json state = Run();
    // Only what a new player's start writes: that the intro was shown.
    EXPECT_EQ(state["prefs"]["ints"], nlohmann::ordered_json::parse(R"({"user_login_key": 1})"));
    std::ifstream aside(dir / "data" / "prefs.json.unreadable-1");
    ASSERT_TRUE(aside.good());
    // The empty braces stand for the end-of-stream iterator. The old text must be kept byte for
    // byte, broken as it is.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), R"({"ints": {"current_mount)");
    bool warned = false;
    for (const auto& line : log.Lines()) warned |= line.level == Platform::LogLevel::Warning;
    EXPECT_TRUE(warned);
}

// Opening a folder as a file can succeed on some systems and then read as nothing, so the runner
// has to tell the two apart and say so.
TEST_F(RunnerTest, AFolderGivenAsAScriptOrAnEmptyPathIsRefusedByName) {
    options.script = dir.string();
    Run(1);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().text.find("is a folder, not a script file"), std::string::npos) << log.Lines().back().text;

    // Parsing alone must refuse the empty path and name the flag it came with; no run is started.
    for (const char* flag : {"--data-dir", "--script", "--scene", "--assets"}) {
        const ParsedOptions parsed = ParseOptions({"--headless", flag, ""});
        EXPECT_EQ(parsed.error, std::string(flag) + " needs a path, got an empty one");
    }
}

TEST_F(RunnerTest, ARunWhoseProgressCouldNotBeSavedFails) {
    // Reads find nothing there, and no folder can be made in its place.
    fs::create_symlink(dir / "gone" / "data", dir / "data");
    for (const bool autopilot : {false, true}) {
        // Without this the second pass could find the errors of the first.
        log.Clear();
        options.autopilot = autopilot;
        options.framesGiven = true;
        Run(1);
        // Looks at error lines only, so the same words in a warning would not count.
        const auto logged = [this](const std::string& part) {
            for (const auto& line : log.Lines())
                if (line.level == Platform::LogLevel::Error && line.text.find(part) != std::string::npos) return true;
            return false;
        };
        EXPECT_TRUE(logged("could not save to " + *options.dataDir + "/prefs.json: ")) << "the file, autopilot " << autopilot;
        EXPECT_TRUE(logged("not a folder")) << "and why, autopilot " << autopilot;
        // The cause comes first and the outcome last, so the closing line tells that progress was
        // lost however the run was played.
        EXPECT_EQ(log.Lines().back().text, "the progress of this run could not be saved") << "autopilot " << autopilot;
    }
}

// SIGTERM and SIGINT end a run as its frames running out would: the summary, the final save, exit 0.
TEST_F(RunnerTest, AStopSignalEndsTheRunWithItsSummaryAndSave) {
    // Each signal goes with one way of playing: TERM with a plain run and INT with the autopilot,
    // whose summaries differ in wording.
    struct Case {
        const char* signal;
        std::string flags, summary;
    };
    for (const Case& c : {Case{"TERM", "", "objects; stopped by SIGTERM"},
                          Case{"INT", "--autopilot", "with the autopilot on "}}) {
        // A folder for each signal: the shell waits for prefs.json to appear, and one left by the
        // first pass would end the second wait at once.
        const fs::path data = dir / c.signal;
        // Killed once its first save is there, so the run is playing by then.
        const Program run = RunProgram("(" + std::string(DUSKCROW_RUNNER) + " --headless --frames 100000000 " + c.flags +
                                       " --data-dir " + data.string() + " & pid=$!; for i in $(seq 600); do [ -e " +
                                       (data / "prefs.json").string() + " ] && break; sleep 0.05; done; kill -" +
                                       c.signal + " $pid; wait $pid)");
        // The `wait` comes last in the brackets, so this is the runner's own exit status and not
        // that of `kill`. The shell looks for the save 600 times, 0.05 seconds apart, and so waits
        // 30 seconds at most. The frame count is so large that the signal is what ends the run.
        EXPECT_EQ(run.status, 0) << c.signal << "\n" << run.err;
        EXPECT_NE(run.out.find(c.summary), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(std::string("stopped by SIG") + c.signal), std::string::npos) << run.out;
        EXPECT_NE(DuskCrowTest::ReadFile(data / "prefs.json").find("user_login_key"), std::string::npos) << c.signal;
    }
}

TEST_F(RunnerTest, JoystickScriptSteersTheCrow) {
    // The same take-off (the heading comes from the seed), once left alone and once steered.
    options.script = Write("fly.json", R"([{"t": 0, "do": "StartPlay"}])");
    const nlohmann::ordered_json straight = Run();
    // Press and direction share the time 0.1 and are listed in the order they should happen: the
    // stick is taken hold of and then pushed up.
    options.script = Write("up.json", R"([{"t": 0, "do": "StartPlay"}, {"t": 0.1, "joystick": "press"},
                                          {"t": 0.1, "joystick": [0, 1]}])");
    const nlohmann::ordered_json steered = Run();
    // Both runs share the scene, seed and frame count, so a difference in rotation can come only
    // from the stick.
    EXPECT_NE(straight["crow"]["rotation"], steered["crow"]["rotation"]);
    // Up is 90 degrees: the steered crow has turned towards it.
    EXPECT_LT(std::fabs(steered["crow"]["rotation"].get<float>() - 90.0f),
              std::fabs(straight["crow"]["rotation"].get<float>() - 90.0f));
}

TEST_F(RunnerTest, BrokenSceneStopsWithFilePlaceAndReason) {
    // The JSON is sound and only the component type is unknown, so the error has to come from
    // building the scene and can point at the component by its place.
    options.scene = Write("broken.json", R"({"objects": [{"name": "Crow", "components": [{"type": "Nope"}]}]})");
    Run(1);
    ASSERT_FALSE(log.Lines().empty());
    const std::string& error = log.Lines().back().text;
    EXPECT_EQ(log.Lines().back().level, Platform::LogLevel::Error);
    EXPECT_NE(error.find("broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find("/objects/0/components/0"), std::string::npos) << error;
    EXPECT_NE(error.find("Nope"), std::string::npos) << error;
}

TEST(InputScriptTest, MalformedScriptsNameTheEventAndTheProblem) {
    struct Case {
        const char* script;
        const char* expected;
    };
    // Events are counted from 0, so "event 1" is the second. Columns are counted from 1: 1e999
    // starts at column 8, and a script of nine characters that lacks its closing bracket is found
    // wanting at column 10. 1e300 is a valid double, so it gets past the JSON parser and must be
    // caught by the checks on the values.
    for (auto [script, expected] : {
             Case{"{}", "expected a JSON array"},
             Case{"[{\"t\": 1}", "not valid JSON: line 1, column 10"},
             Case{R"([{"t": 1e999, "joystick": "press"}])", "not valid JSON: line 1, column 8: number overflow"},
             Case{R"([{"t": 0, "joystick": [1e300, 0]}])", "event 0: \"joystick\" value components must lie in [-1, 1]"},
             Case{R"([{"t": 0, "tap": [1e300, 0]}])", "event 0: \"tap\" point must be finite"},
             Case{R"([{"t": 0, "joystick": "press"}, {"joystick": "press"}])", "event 1: needs a number \"t\""},
             Case{R"([{"t": -1, "joystick": "press"}])", "event 0: \"t\" must be zero or more"},
             Case{R"([{"t": 0, "joystick": "wiggle"}])", "event 0: \"joystick\" must be"},
             Case{R"([{"t": 0, "joystick": [2, 0]}])", "event 0: \"joystick\" value components must lie in [-1, 1]"},
             Case{R"([{"t": 0, "joystick": [1]}])", "event 0: \"joystick\" value must be two numbers"},
             Case{R"([{"t": 0, "jump": true}])", "event 0: unknown key \"jump\""},
             Case{R"([{"t": 0}])", "event 0: needs an action"},
         }) {
        const ScriptResult result = ParseInputScript(script);
        EXPECT_NE(result.error.find(expected), std::string::npos) << script << " -> " << result.error;
        // One bad event refuses the whole script: in the case where event 1 lacks its time, the
        // sound event before it is not returned either.
        EXPECT_TRUE(result.events.empty());
    }
}

TEST_F(RunnerTest, MalformedScriptStopsTheRunner) {
    // The first event is good and the second has a word for its time, so the run must stop on a
    // fault that comes after something usable.
    options.script = Write("bad.json", R"([{"t": 0, "joystick": "press"}, {"t": "soon", "joystick": "release"}])");
    Run(1);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().text.find("event 1"), std::string::npos);
}

// The real executable: log lines on stderr in their fixed form, a failing load exits non-zero.
TEST_F(RunnerTest, ExecutablePrintsLoadErrorsOnStderr) {
    const std::string scene = Write("broken.json", "{\"objects\": [");
    // Run as a process of its own, since the in-process runs show neither what reaches stderr nor
    // the exit status a shell would see.
    const Program run = RunProgram(std::string(DUSKCROW_RUNNER) + " --headless --frames 1 --data-dir " +
                                   (dir / "data").string() + " --scene " + scene);
    EXPECT_NE(run.status, 0);
    // Searching backwards from position 0 can match only at the very start, so stderr must open
    // with the level tag and nothing may come before it.
    EXPECT_EQ(run.err.rfind("[error] ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("broken.json"), std::string::npos) << run.err;
}

}  // namespace
