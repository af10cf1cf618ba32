// The autopilot plays the shipped world from new saves, what it did replays as a plain script,
// and a world it cannot finish ends the run with the mountain it could not light.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/AutopilotDriver.h"
#include "app/AutopilotGame.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/RunnerOptions.h"
#include "app/RunnerRun.h"
#include "platform/RecordingEngine.h"
#include "platform/base/Log.h"
#include "platform/input/InputQueue.h"
#include "platform/input/Joystick.h"
#include "platform/store/MemoryPreferenceStorage.h"

namespace Quillfen::App {
namespace {

namespace fs = std::filesystem;
using Outcome = Autopilot::Autopilot::Outcome;

const std::string KAssets = DUSKCROW_ASSET_DIR;
// Built from KAssets, so it must stay below it: globals of one source file are initialised in the
// order they are written.
const std::string KWorld = KAssets + "/scenes/world.json";
constexpr int KGameBound = 30 * 60 * 60;  // frames: half an hour of game time for a whole game

// The sessions play on recording devices, as the headless runner does.
class AutopilotTest : public ::testing::Test, protected DuskCrowTest::RecordingDevices {
protected:
    void SetUp() override {
        // Other checkouts on the machine may run the same test at the same time.
        dir = fs::temp_directory_path() /
              ("duskcrow-autopilot-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(std::random_device{}()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Takes the options by value, so forcing `headless` does not reach the caller's copy. The
    // result is all the text the run printed, with the state dump or report in it when those were
    // asked for.
    std::string Run(RunnerOptions options, int& exitCode) {
        options.headless = true;
        std::ostringstream out;
        exitCode = RunHeadless(options, out);
        return out.str();
    }
    struct MountainEntry {
        // Stays -1 when no second mountain was found, which WorldWithFarDocks checks before it
        // returns.
        int index = -1;
        std::string name;
        int need = 0;
    };
    // The shipped world with every dock but the first mountain's moved out of any crow's reach;
    // `next` is the mountain the game names next once the first is lit.
    std::string WorldWithFarDocks(MountainEntry& next) {
        std::ifstream in(KWorld);
        nlohmann::json scene = nlohmann::json::parse(in);
        for (auto& object : scene["objects"]) {
            if (object["name"] != "Mountains") continue;
            auto& mountains = object["children"];
            // Starts at 1 so the first mountain keeps its dock and can still be lit. The autopilot
            // therefore plays properly for a while before it meets a mountain out of reach.
            for (std::size_t i = 1; i < mountains.size(); ++i)
                for (auto& child : mountains[i]["children"])
                    if (child["name"] == "Dock") child["transform"]["position"] = {0, 100000};
            // With a single mountain there is nothing to read at index 1; `next` keeps its -1 and
            // the check below reports it.
            if (mountains.size() < 2) break;
            // Relies on the mountain's own component being the first in its list; any other would
            // lack these fields and the read would throw.
            const auto& component = mountains[1]["components"][0];
            next = {component["mountainIndex"].get<int>(), mountains[1]["name"].get<std::string>(),
                    component["needLightPoints"].get<int>()};
        }
        EXPECT_GE(next.index, 0) << "the shipped world has a second mountain";
        // Beside the shipped templates, which the scene includes by relative path.
        fs::create_directory_symlink(fs::path(KAssets) / "scenes" / "templates", dir / "templates");
        const std::string path = (dir / "far.json").string();
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before a game opens it.
        std::ofstream(path) << scene.dump();
        return path;
    }

    fs::path dir;
    Platform::LogCapture log;
};

TEST_F(AutopilotTest, FinishesTheShippedWorldFromANewSaveOnTenSeedsWithoutExhaustion) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RunnerOptions options;
        options.seed = seed;
        auto game = AutopilotGame::Start(options, std::make_unique<Platform::MemoryPreferenceStorage>());
        ASSERT_TRUE(game);
        const auto* joystick = game->engine().scene().FindComponent<Platform::Joystick>();
        ASSERT_TRUE(joystick);
        // Its recording must be playable by a finger: no press while the game hides the joystick.
        int hiddenPresses = 0;
        while (game->Playing() && game->frames() < KGameBound) {
            const bool shown = joystick->isActiveAndEnabled();  // what the autopilot looks at, before the frame
            const std::size_t before = game->input().events().size();
            game->Frame();
            const auto& events = game->input().events();
            for (std::size_t i = before; i < events.size(); ++i)
                if (events[i].kind == InputEvent::Kind::JoystickPress && !shown) ++hiddenPresses;
        }
        EXPECT_EQ(hiddenPresses, 0);
        const Autopilot::Autopilot& pilot = game->autopilot();
        ASSERT_EQ(pilot.outcome(), Outcome::Finished) << pilot.failure();
        ASSERT_FALSE(pilot.stats().mountains().empty());
        // From a new save every light spent at a dock was collected first: in the order they were
        // lit, the light collected so far covers what the mountains lit so far needed.
        std::vector<Autopilot::MountainRecord> byLighting = pilot.stats().mountains();
        std::stable_sort(byLighting.begin(), byLighting.end(),
                         [](const auto& a, const auto& b) { return a.litAt < b.litAt; });
        int collected = 0;
        int needed = 0;
        for (const Autopilot::MountainRecord& m : byLighting) {
            EXPECT_TRUE(m.lit) << m.name;
            EXPECT_EQ(m.exhaustionDeaths, 0) << m.name;
            collected += m.lightCollected;
            if (!m.litAtStart) needed += m.need;
            EXPECT_GE(collected, needed) << m.name;
        }
        EXPECT_GT(collected, 0);
        const auto& view = pilot.view();
        EXPECT_TRUE(view.AllLit());
        EXPECT_TRUE(view.Shows("HomeScreen")) << "the game came home after the ending";
    }
}

// A first-time player who knows only the screen gets through the shipped world as its first play
// should go: no leg of more than six minutes, few deaths, and most of the story met on the way.
TEST_F(AutopilotTest, ANewcomerFinishesTheShippedWorldWithShortLegsAndMostOfTheStory) {
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RunnerOptions options;
        options.seed = seed;
        options.newcomer = true;
        auto game = AutopilotGame::Start(options, std::make_unique<Platform::MemoryPreferenceStorage>());
        ASSERT_TRUE(game);
        while (game->Playing() && game->frames() < KGameBound) game->Frame();
        const Autopilot::Autopilot& pilot = game->autopilot();
        ASSERT_EQ(pilot.outcome(), Outcome::Finished) << pilot.failure();
        const Autopilot::PlayStats& stats = pilot.stats();
        for (const Autopilot::MountainRecord& m : stats.mountains()) EXPECT_LE(m.timeToLight, 6 * 60.0) << m.name;
        EXPECT_LE(stats.deaths(), 6);
        EXPECT_EQ(stats.storyMarkers(), 6);
        EXPECT_GE(stats.storyMarkersMet(), 5);
    }
}

// From whatever save it finds: a returning player waits at home with the crow not yet placed,
// and a far mountain is reached by resting once on the way (seed 740 circled halfway there).
TEST_F(AutopilotTest, FinishesTheGameFromReturningPlayersSavesToo) {
    struct Case {
        const char* name;
        std::uint64_t seed;
        std::string save;
    };
    const Case cases[] = {
        {"two mountains lit, 18 light", 1,
         R"({"ints": {"current_light_count": 18, "current_mountain_key": 2, "user_login_key": 1},
             "strings": {"mountain_discover_status_key": "2:True", "mountain_light_status_key": "1:True,2:True"}})"},
        {"five lit, resting at the fifth with no light", 3,
         R"({"ints": {"current_light_count": 0, "current_mountain_key": 5, "user_login_key": 1},
             "strings": {"mountain_discover_status_key": "2:True,3:True,4:True,5:True",
                         "mountain_light_status_key": "1:True,2:True,3:True,4:True,5:True"}})"},
        {"a new save on seed 740", 740, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerOptions options;
        options.seed = c.seed;
        auto game = AutopilotGame::Start(options, c.save.empty() ? std::make_unique<Platform::MemoryPreferenceStorage>()
                                                                 : std::make_unique<Platform::MemoryPreferenceStorage>(c.save));
        ASSERT_TRUE(game);
        while (game->Playing() && game->frames() < KGameBound) game->Frame();
        EXPECT_EQ(game->autopilot().outcome(), Outcome::Finished) << game->autopilot().failure();
        EXPECT_TRUE(game->autopilot().view().AllLit());
    }
}

TEST_F(AutopilotTest, TheRecordedScriptReplaysTheSameGameWithoutTheAutopilot) {
    RunnerOptions played;
    played.autopilot = true;
    played.seed = 4;
    played.dataDir = (dir / "played").string();
    played.recordScript = (dir / "game.json").string();
    played.dumpState = true;
    int exitCode = -1;
    const std::string first = Run(played, exitCode);
    ASSERT_EQ(exitCode, 0) << first;
    // The run's length is known only from its printed text, for example "(5400 frames)", and the
    // replay has to run for exactly that many.
    std::smatch frames;
    ASSERT_TRUE(std::regex_search(first, frames, std::regex(R"(\((\d+) frames\))"))) << first;

    std::ifstream in(*played.recordScript);
    const nlohmann::json script = nlohmann::json::parse(in);
    // An almost empty script would pass the loop below and say little about a whole game.
    ASSERT_GT(script.size(), 10u);
    // Only the stick and taps may appear, input that a script can give without the autopilot.
    for (const auto& event : script) EXPECT_TRUE(event.contains("joystick") || event.contains("tap")) << event.dump();

    // Same seed and same length, but its own data folder, so the replay begins from a new save and
    // not from the finished one. `autopilot` stays off: the script is the only player.
    RunnerOptions replay;
    replay.seed = 4;
    replay.frames = std::stoi(frames[1]);
    // These options do not pass through ParseOptions, so the flag that goes with `frames` is set
    // by hand.
    replay.framesGiven = true;
    replay.dataDir = (dir / "replayed").string();
    replay.script = played.recordScript;
    replay.dumpState = true;
    const std::string second = Run(replay, exitCode);
    ASSERT_EQ(exitCode, 0) << second;
    const auto replayed = DuskCrowTest::DumpOf(second);
    // Compares the whole dumped state, so any drift between the two runs shows, even where all
    // mountains end up lit in both.
    EXPECT_EQ(replayed, DuskCrowTest::DumpOf(first));
    // Held in a local: a range-for over a member of a temporary reads freed memory.
    for (const auto& mountain : replayed["mountains"]) EXPECT_TRUE(mountain["lit"].get<bool>()) << mountain.dump();
}

// Frames given that run out before the end are a game not finished, not a quiet success.
TEST_F(AutopilotTest, FramesThatRunOutBeforeTheEndFailTheRunAndSaySo) {
    RunnerOptions options;
    options.autopilot = true;
    options.frames = 120;  // the first flight has barely begun: nothing is lit yet
    options.framesGiven = true;
    options.dataDir = (dir / "data").string();
    int exitCode = -1;
    const std::string out = Run(options, exitCode);
    EXPECT_EQ(exitCode, 1) << out;
    EXPECT_NE(out.find("ran 120 frames"), std::string::npos) << out;
    EXPECT_NE(out.find("the game is not finished"), std::string::npos) << out;
    EXPECT_NE(out.find("NOT LIT"), std::string::npos) << out;
}

TEST_F(AutopilotTest, AMountainItCannotReachEndsTheRunNamingItTheLegAndWhy) {
    MountainEntry next;
    const std::string scene = WorldWithFarDocks(next);
    for (const bool newcomer : {false, true}) {
        SCOPED_TRACE(newcomer ? "newcomer" : "full");
        RunnerOptions far;
        far.scene = scene;
        far.newcomer = newcomer;
        auto game = AutopilotGame::Start(far, std::make_unique<Platform::MemoryPreferenceStorage>());
        ASSERT_TRUE(game);
        while (game->Playing() && game->frames() < KGameBound) game->Frame();
        EXPECT_EQ(game->autopilot().outcome(), Outcome::GaveUp);
        const std::string& failure = game->autopilot().failure();
        const std::string named = "could not light mountain " + std::to_string(next.index) + " \"" + next.name +
                                  "\" (needs " + std::to_string(next.need) + " light";
        EXPECT_NE(failure.find(named), std::string::npos) << failure;
        // The leg starts at the first mountain, the one lit at once; its dock is out of anyone's sight.
        EXPECT_NE(failure.find("the leg from 1 "), std::string::npos) << failure;
        EXPECT_NE(failure.find("its dock never came into view"), std::string::npos) << failure;
        game.reset();  // one game at a time: its singletons would stop the next one's
    }

    // The balance report shows the same world as one that cannot be finished.
    RunnerOptions options;
    options.autopilot = true;
    options.report = true;
    options.runs = 1;
    options.scene = scene;
    int exitCode = -1;
    const std::string report = Run(options, exitCode);
    EXPECT_EQ(exitCode, 1);
    EXPECT_NE(report.find(next.name + ", needs " + std::to_string(next.need) + ": lit in 0/1"), std::string::npos) << report;
    EXPECT_NE(report.find("CANNOT BE LIT on seeds 1"), std::string::npos) << report;
    EXPECT_NE(report.find("finished 0/1"), std::string::npos) << report;

    // The newcomer's report says the same, with the leg and the reason on the seed's line.
    options.newcomer = true;
    const std::string newcomerReport = Run(options, exitCode);
    EXPECT_EQ(exitCode, 1);
    EXPECT_NE(newcomerReport.find("newcomer balance over 1 seeds"), std::string::npos) << newcomerReport;
    EXPECT_NE(newcomerReport.find("its dock never came into view"), std::string::npos) << newcomerReport;
    EXPECT_NE(newcomerReport.find("CANNOT BE LIT on seeds 1"), std::string::npos) << newcomerReport;
}

TEST_F(AutopilotTest, TakingOverLetsGoOfTheStickAndTheAutopilotActsNoMore) {
    RunnerOptions options;
    auto session = GameSession::Start(options, std::make_unique<Platform::MemoryPreferenceStorage>());
    ASSERT_TRUE(session);
    AutopilotDriver driver(*session);
    const auto* joystick = session->engine().scene().FindComponent<Platform::Joystick>();
    ASSERT_TRUE(joystick);
    for (int frame = 0; frame < 20 * 60 && !joystick->IsPressed(); ++frame) {
        driver.Step();
        session->Frame(GameSession::KFixedFrame);
    }
    ASSERT_TRUE(joystick->IsPressed()) << "flying under the autopilot";

    // A key let go, or nothing, leaves it flying; a finger down takes over.
    Platform::InputQueue queue;
    queue.Keys({0, 0});
    driver.WatchForPlayer(queue);
    EXPECT_TRUE(driver.InControl());
    queue.PointerDown(1, {100, 100});
    driver.WatchForPlayer(queue);
    EXPECT_FALSE(driver.InControl());
    session->Frame(GameSession::KFixedFrame);  // the engine takes the letting go in its input phase
    EXPECT_FALSE(joystick->IsPressed());
    const std::size_t events = driver.input().events().size();
    for (int frame = 0; frame < 10 * 60; ++frame) {
        driver.Step();
        session->Frame(GameSession::KFixedFrame);
    }
    EXPECT_EQ(driver.input().events().size(), events);
    EXPECT_FALSE(joystick->IsPressed());
}

TEST_F(AutopilotTest, AGamepadTakesOverButAStickWobblingAtRestDoesNot) {
    RunnerOptions options;
    auto session = GameSession::Start(options, std::make_unique<Platform::MemoryPreferenceStorage>());
    ASSERT_TRUE(session);
    struct Case {
        void (*queue)(Platform::InputQueue&);
        bool stillInControl;
    };
    // A small tilt of about 0.11 counts as rest, half a tilt as the player's. The limit lies
    // somewhere between, and the test does not fix where.
    for (const Case& c : {Case{[](Platform::InputQueue& q) { q.Stick({0.1f, -0.05f}); }, true},
                          Case{[](Platform::InputQueue& q) { q.Stick({0, 0.5f}); }, false},
                          Case{[](Platform::InputQueue& q) { q.Pad(Platform::PadButton::South); }, false}}) {
        // A new driver for each case, because one that has handed over stays out of control and
        // would make the following cases pass or fail for the wrong reason. The session is shared,
        // as no frame is run.
        AutopilotDriver driver(*session);
        Platform::InputQueue queue;
        c.queue(queue);
        driver.WatchForPlayer(queue);
        EXPECT_EQ(driver.InControl(), c.stillInControl);
    }
}

TEST_F(AutopilotTest, ItsFlagsGoTogether) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;  // empty when accepted
    };
    for (const Case& c : {Case{{"--autopilot", "--report", "--runs", "3"}, ""},
                          Case{{"--autopilot", "--record-script", "x.json"}, ""},
                          Case{{"--autopilot", "newcomer", "--report"}, ""},
                          Case{{"newcomer"}, "unknown flag 'newcomer' (see --help)"},
                          Case{{"--report"}, "--report, --record-script and --soak go with --autopilot"},
                          Case{{"--autopilot", "--script", "s.json"}, "--autopilot plays by itself; drop --script"},
                          Case{{"--autopilot", "--runs", "0"}, "--runs needs a whole number of at least 1, got '0'"},
                          Case{{"--autopilot", "--soak", "-5"}, "--soak needs the whole seconds of game time to play, got '-5'"},
                          Case{{"--autopilot", "--report", "--soak", "10"}, "--report and --soak are separate runs; give one"}}) {
        const ParsedOptions parsed = ParseOptions(c.arguments);
        EXPECT_EQ(parsed.error, c.error) << c.arguments.front();
    }
    EXPECT_TRUE(ParseOptions({"--autopilot", "newcomer"}).options.newcomer);
    EXPECT_FALSE(ParseOptions({"--autopilot", "--report"}).options.newcomer);
}

}  // namespace
}  // namespace Quillfen::App
