// The shipped full-game script played by the headless runner from a new save: the intro pages,
// flights steered only by the joystick that take the light points and light the seven mountains
// in turn, the ending slide show and the way back home. The script is what the autopilot did on
// seed 1 (`duskcrow --headless --autopilot --record-script FILE`), recorded again whenever the
// world changes.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/RunnerRun.h"
#include "platform/base/Log.h"

namespace Quillfen::App {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

const std::string KScript = std::string(DUSKCROW_ASSET_DIR) + "/scripts/full-game.json";

class FullGameScriptTest : public DuskCrowTest::RunnerRun {
protected:
    FullGameScriptTest() : RunnerRun("duskcrow-fullgame-") {}

    // Each run starts from a new save, so a dump at frame N is the game N frames into the script.
    ordered_json RunTo(int frames) {
        fs::remove_all(dir / "data");
        options.frames = frames;
        options.script = KScript;
        return Run();
    }
    static std::vector<bool> Lit(const ordered_json& state) {
        std::vector<bool> lit;
        for (const ordered_json& mountain : state["mountains"]) lit.push_back(mountain["lit"].get<bool>());
        return lit;
    }
    static bool Shows(const ordered_json& state, const std::string& screen) {
        for (const ordered_json& name : state["screens"])
            if (name == screen) return true;
        return false;
    }
};

TEST_F(FullGameScriptTest, TheScriptOnlyTapsAndSteers) {
    // No shortcut into a flight: the intro's second page starts it, the joystick does the rest.
    std::ifstream in(KScript);
    const ordered_json script = ordered_json::parse(in);
    ASSERT_TRUE(script.is_array());
    ASSERT_GT(script.size(), 10u);
    EXPECT_EQ(script[0]["tap"], "UI/Screens/IntroScreen1");
    EXPECT_EQ(script[1]["tap"], "UI/Screens/IntroScreen2");
    for (const ordered_json& event : script)
        EXPECT_TRUE(event.contains("joystick") || event.contains("tap")) << event.dump();
}

TEST_F(FullGameScriptTest, FromANewSaveTheMountainsLightInTurnThenTheEndingPlaysAndHomeComes) {
    using Lights = std::vector<bool>;
    const ordered_json first = RunTo(40 * 60);
    EXPECT_EQ(Lit(first), (Lights{true, false, false, false, false, false, false})) << "home, by docking at it";
    EXPECT_EQ(first["crow"]["status"], "Flying");

    const ordered_json second = RunTo(110 * 60);
    EXPECT_EQ(Lit(second), (Lights{true, true, false, false, false, false, false}));
    EXPECT_EQ(second["crow"]["status"], "Flying") << "took off again from the second mountain";

    const ordered_json fourth = RunTo(480 * 60);
    EXPECT_EQ(Lit(fourth), (Lights{true, true, true, true, false, false, false}));
    EXPECT_EQ(fourth["crow"]["health"], 3);

    // The ending shows about 1162 s in.
    const ordered_json ending = RunTo(1166 * 60);
    EXPECT_EQ(Lit(ending), Lights(7, true));
    EXPECT_TRUE(Shows(ending, "GameEndScreen")) << ending["screens"].dump();
    EXPECT_FALSE(Shows(ending, "HomeScreen"));

    // And home about 10 s later, with the whole world saved as lit.
    const ordered_json home = RunTo(1180 * 60);
    EXPECT_TRUE(Shows(home, "HomeScreen")) << home["screens"].dump();
    EXPECT_FALSE(Shows(home, "GameEndScreen"));
    EXPECT_EQ(home["prefs"]["strings"]["mountain_light_status_key"], "1:True,2:True,3:True,4:True,5:True,6:True,7:True");
    EXPECT_EQ(home["prefs"]["ints"]["current_mountain_key"], 7);
}

// Skipping what is only seen while it is off screen changes nothing that is simulated: the whole
// game plays to the same state, sounds and saves with the skipping off.
TEST_F(FullGameScriptTest, PlaysTheSameGameWithTheOffScreenSavingsOnAndOff) {
    std::ifstream in(KScript);
    const ordered_json script = ordered_json::parse(in);
    const int frames = static_cast<int>((script.back()["t"].get<double>() + 15.0) * 60.0);
    const std::string skipping = RunTo(frames).dump();
    const std::string skippingSave = DuskCrowTest::ReadFile(dir / "data" / "prefs.json");
    options.skipUnseenWork = false;
    EXPECT_EQ(RunTo(frames).dump(), skipping);
    EXPECT_EQ(DuskCrowTest::ReadFile(dir / "data" / "prefs.json"), skippingSave);
}

// The phone build's runner under node must play the very same game. It is built after these tests,
// so test.sh runs this once more with DUSKCROW_WEB_RUNNER naming the fresh build; without it the
// test cannot know whether a web build lying around is current, and skips.
TEST_F(FullGameScriptTest, ThePhoneBuildPlaysTheSameGameToTheByte) {
    const char* webRunner = std::getenv("DUSKCROW_WEB_RUNNER");
    if (!webRunner || !*webRunner) GTEST_SKIP() << "DUSKCROW_WEB_RUNNER is not set";
    std::ifstream in(KScript);
    const ordered_json script = ordered_json::parse(in);
    const int frames = static_cast<int>((script.back()["t"].get<double>() + 15.0) * 60.0);
    const std::string native = RunTo(frames).dump();
    const std::string nativeSave = DuskCrowTest::ReadFile(dir / "data" / "prefs.json");

    fs::remove_all(dir / "data");
    const Program web = RunProgram("node '" + std::string(webRunner) + "' --headless --frames " + std::to_string(frames) +
                                   " --assets '" + DUSKCROW_ASSET_DIR + "' --script '" + KScript + "' --data-dir '" +
                                   (dir / "data").string() + "' --dump-state");
    ASSERT_EQ(web.status, 0) << web.err;
    EXPECT_EQ(DuskCrowTest::DumpOf(web.out).dump(), native);
    // Its saves are written after the frames that make them, yet the file it leaves is the same.
    EXPECT_EQ(DuskCrowTest::ReadFile(dir / "data" / "prefs.json"), nativeSave);
}

}  // namespace
}  // namespace Quillfen::App
