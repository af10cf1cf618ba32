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
#include "platform/base/Log.h"

using namespace Quillfen::App;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test for saves, scripts and scenes.
class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("duskcrow-runner-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        options.headless = true;
        options.frames = 90;
        options.dataDir = (dir / "data").string();
        options.dumpState = true;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = dir / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
        return path.string();
    }
    // Runs and returns the dump (the last line of the output).
    nlohmann::ordered_json Run(int expectedExit = 0) {
        std::ostringstream out;
        EXPECT_EQ(RunHeadless(options, out), expectedExit);
        output = out.str();
        const auto lastLine = output.rfind('\n', output.size() - 2);
        return expectedExit == 0 ? nlohmann::ordered_json::parse(output.substr(lastLine + 1)) : nlohmann::ordered_json{};
    }

    fs::path dir;
    RunnerOptions options;
    std::string output;
    Platform::LogCapture log;
};

TEST_F(RunnerTest, SameSceneScriptAndSeedGiveTheSameBytes) {
    // Through the intro into the first flight, then a turn.
    options.script = Write("turn.json", R"([{"t": 0.2, "tap": "UI/Screens/IntroScreen1"},
                                            {"t": 0.4, "tap": "UI/Screens/IntroScreen2"},
                                            {"t": 1.0, "joystick": "press"}, {"t": 1.0, "joystick": [0.0, 1.0]},
                                            {"t": 1.4, "joystick": "release"}])");
    Run();
    const std::string first = output;
    fs::remove_all(dir / "data");  // the first run saved the player as known
    Run();
    EXPECT_EQ(output, first);
    EXPECT_NE(first.find("ran 90 frames"), std::string::npos);
    EXPECT_NE(first.find("\"status\":\"Flying\""), std::string::npos) << first;
}

TEST_F(RunnerTest, DumpStartsWithTheStoreByType) {
    Write("data/prefs.json", R"({"ints": {"current_mountain_key": 3}, "floats": {"music_volume_key": 0.5},
                                 "strings": {"mountain_light_status_key": "1:True"}})");
    const nlohmann::ordered_json state = Run();
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state.begin().key(), "prefs");
    const nlohmann::ordered_json& prefs = state["prefs"];
    EXPECT_EQ(prefs["ints"]["current_mountain_key"], 3);
    EXPECT_FLOAT_EQ(prefs["floats"]["music_volume_key"].get<float>(), 0.5f);
    EXPECT_EQ(prefs["strings"]["mountain_light_status_key"], "1:True");
    EXPECT_TRUE(state.contains("crow"));
    EXPECT_TRUE(state.contains("camera"));
}

TEST_F(RunnerTest, UnreadableStoreIsKeptAsideAndPlayStartsFromDefaults) {
    Write("data/prefs.json", R"({"ints": {"current_mount)");
    const nlohmann::ordered_json state = Run();
    // Only what a new player's start writes: that the intro was shown.
    EXPECT_EQ(state["prefs"]["ints"], nlohmann::ordered_json::parse(R"({"user_login_key": 1})"));
    std::ifstream aside(dir / "data" / "prefs.json.unreadable-1");
    ASSERT_TRUE(aside.good());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), R"({"ints": {"current_mount)");
    bool warned = false;
    for (const auto& line : log.Lines()) warned |= line.level == Platform::LogLevel::Warning;
    EXPECT_TRUE(warned);
}

TEST_F(RunnerTest, AFolderGivenAsAScriptOrAnEmptyPathIsRefusedByName) {
    options.script = dir.string();
    Run(1);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().text.find("is a folder, not a script file"), std::string::npos) << log.Lines().back().text;

    for (const char* flag : {"--data-dir", "--script", "--scene", "--assets"}) {
        const ParsedOptions parsed = ParseOptions({"--headless", flag, ""});
        EXPECT_EQ(parsed.error, std::string(flag) + " needs a path, got an empty one");
    }
}

TEST_F(RunnerTest, ARunWhoseProgressCouldNotBeSavedFails) {
    // Reads find nothing there, and no folder can be made in its place.
    fs::create_symlink(dir / "gone" / "data", dir / "data");
    Run(1);
    bool named = false;
    for (const auto& line : log.Lines())
        named = named || (line.level == Platform::LogLevel::Error &&
                          line.text.find("could not save to " + *options.dataDir + "/prefs.json") != std::string::npos &&
                          line.text.find("not a folder") != std::string::npos);
    EXPECT_TRUE(named) << "the log names the file and why";
}

TEST_F(RunnerTest, JoystickScriptSteersTheCrow) {
    // The same take-off (the heading comes from the seed), once left alone and once steered.
    options.script = Write("fly.json", R"([{"t": 0, "do": "StartPlay"}])");
    const nlohmann::ordered_json straight = Run();
    options.script = Write("up.json", R"([{"t": 0, "do": "StartPlay"}, {"t": 0.1, "joystick": "press"},
                                          {"t": 0.1, "joystick": [0, 1]}])");
    const nlohmann::ordered_json steered = Run();
    EXPECT_NE(straight["crow"]["rotation"], steered["crow"]["rotation"]);
    // Up is 90 degrees: the steered crow has turned towards it.
    EXPECT_LT(std::fabs(steered["crow"]["rotation"].get<float>() - 90.0f),
              std::fabs(straight["crow"]["rotation"].get<float>() - 90.0f));
}

TEST_F(RunnerTest, BrokenSceneStopsWithFilePlaceAndReason) {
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
        EXPECT_TRUE(result.events.empty());
    }
}

TEST_F(RunnerTest, MalformedScriptStopsTheRunner) {
    options.script = Write("bad.json", R"([{"t": 0, "joystick": "press"}, {"t": "soon", "joystick": "release"}])");
    Run(1);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().text.find("event 1"), std::string::npos);
}

// The real executable: log lines on stderr in their fixed form, a failing load exits non-zero.
TEST_F(RunnerTest, ExecutablePrintsLoadErrorsOnStderr) {
    const std::string scene = Write("broken.json", "{\"objects\": [");
    const std::string command = std::string(DUSKCROW_RUNNER) + " --headless --frames 1 --data-dir " +
                                (dir / "data").string() + " --scene " + scene + " 2>" + (dir / "err.txt").string();
    const int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
    std::ifstream err(dir / "err.txt");
    const std::string text(std::istreambuf_iterator<char>(err), {});
    EXPECT_EQ(text.rfind("[error] ", 0), 0u) << text;
    EXPECT_NE(text.find("broken.json"), std::string::npos) << text;
}

}  // namespace
