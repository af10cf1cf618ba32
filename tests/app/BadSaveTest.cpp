// Saves no run of the game writes, each met by a whole start of the headless runner: it must not
// wait or read without end, must say what was wrong with which file, keep the old save aside
// untouched and play on from what can be used.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "app/RunnerRun.h"
#include "platform/base/Log.h"

namespace {

namespace fs = std::filesystem;

// Adds to the shared runner fixture a way to pick out the warnings of one run, since the log goes
// on growing over the runs of a test.
class BadSaveTest : public DuskCrowTest::RunnerRun {
protected:
    BadSaveTest() : RunnerRun("duskcrow-badsave-") {}

    // `from` is the number of lines logged before the run in question, noted by the caller; 0
    // takes in the whole log. Lines of other levels are left out, so an empty result means the run
    // gave no warning.
    std::string WarningsOfLastRun(std::size_t from) const {
        std::string warnings;
        for (std::size_t i = from; i < log.Lines().size(); ++i)
            if (log.Lines()[i].level == Platform::LogLevel::Warning) warnings += log.Lines()[i].text + "\n";
        return warnings;
    }
};

TEST_F(BadSaveTest, EachIsKeptAsideWithItsReasonAndPlayStarts) {
    // `make` puts the bad save at the path it is given, and `keptAside` is later asked about the
    // path it was moved to. The defaults of `current` and `light` are what a player with no usable
    // save starts from, so cases whose save cannot be read leave them out.
    struct Case {
        std::string name;
        std::function<void(const fs::path& save)> make;
        std::string reason;  // follows the save's path in the warning
        std::function<bool(const fs::path& aside)> keptAside;
        int current = 1, light = 0;  // as the game reads them afterwards
    };
    // Wraps the given entries in a save that is otherwise good, so only the value under test can
    // draw a warning.
    const auto text = [](std::string ints) {
        return "{\"ints\": {\"user_login_key\": 1, " + ints + "}}";
    };
    // The returned function keeps its own copy of the bytes, because the parameter is gone by the
    // time a case runs. Its stream is closed at the end of the statement, so the save is complete
    // before the game starts.
    const auto written = [](std::string bytes) {
        return [bytes](const fs::path& save) { std::ofstream(save, std::ios::binary) << bytes; };
    };
    // Compares every byte: the save set aside must be the player's old file and not a corrected
    // one.
    const auto holds = [](std::string bytes) {
        return [bytes](const fs::path& aside) { return DuskCrowTest::ReadFile(aside) == bytes; };
    };
    // The light count of 12 is sound and must come through, which shows that one bad value does
    // not cost the player the rest.
    const std::string nowhere = text(R"("current_mountain_key": -5, "current_light_count": 12)");
    const std::string farAway = text(R"("current_mountain_key": 2147483647, "current_light_count": 12)");
    // The bad value is now the light count, the least a 32-bit int can hold, and the mountain, 3,
    // is the one to survive.
    const std::string inDebt = text(R"("current_mountain_key": 3, "current_light_count": -2147483648)");
    const Case cases[] = {
        {"a named pipe, which has no writer", [](const fs::path& save) { ASSERT_EQ(mkfifo(save.c_str(), 0600), 0); },
         " could not be read (it is a named pipe, not a file)",
         [](const fs::path& aside) { return fs::is_fifo(fs::symlink_status(aside)); }},
        {"a link to an endless device", [](const fs::path& save) { fs::create_symlink("/dev/zero", save); },
         " could not be read (it is a device, not a file)",
         [](const fs::path& aside) { return fs::is_symlink(aside) && fs::read_symlink(aside) == "/dev/zero"; }},
        {"a sparse file of 1 GiB",
         [](const fs::path& save) {
             // Creates the empty file that resize_file needs. The braces matter: with round
             // brackets the line would declare a new stream named `save` and create nothing.
             std::ofstream{save};
             fs::resize_file(save, 1u << 30);
         },
         " could not be read (it is 1073741824 bytes, more than the 1048576 a save can be)",
         [](const fs::path& aside) { return fs::file_size(aside) == 1u << 30; }},
        {"a current mountain below any", written(nowhere),
         " has values the game cannot mean: current_mountain_key = -5 (no mountain has that index; read as 1)",
         holds(nowhere), 1, 12},
        {"a current mountain far above any", written(farAway),
         " has values the game cannot mean: current_mountain_key = 2147483647 (no mountain has that index; read as 1)",
         holds(farAway), 1, 12},
        {"the least light count there is", written(inDebt),
         " has values the game cannot mean: current_light_count = -2147483648 (a negative light count; read as 0)",
         holds(inDebt), 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = dir / "data", save = data / "prefs.json";
        // Clearing the folder also removes what the case before set aside, so the name looked for
        // below ends in -1 every time.
        fs::remove_all(data);
        fs::create_directories(data);
        c.make(save);
        // Noted before the run, so that warnings from earlier cases cannot satisfy this one.
        const std::size_t logged = log.Lines().size();
        options.frames = 2;
        const nlohmann::ordered_json state = Run();

        const std::string warnings = WarningsOfLastRun(logged);
        EXPECT_NE(warnings.find(save.string() + c.reason), std::string::npos) << warnings;
        EXPECT_NE(warnings.find("moved it to " + (data / "prefs.json.unreadable-1").string()), std::string::npos) << warnings;
        EXPECT_TRUE(c.keptAside(data / "prefs.json.unreadable-1"));
        // symlink_status does not follow links, so a link left at the path would fail here even if
        // it led to a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(save))) << "a fresh save in its place";
        const nlohmann::ordered_json& ints = state["prefs"]["ints"];
        // A key absent from the state counts as its default, as after an unreadable save, where
        // nothing may have written it.
        EXPECT_EQ(ints.value("current_mountain_key", 1), c.current) << ints.dump();
        EXPECT_EQ(ints.value("current_light_count", 0), c.light) << ints.dump();
        // The values in play and those on disk must agree; otherwise the next start would meet the
        // bad value again.
        EXPECT_EQ(nlohmann::ordered_json::parse(DuskCrowTest::ReadFile(save))["ints"], ints) << "and it is what is saved";
    }
}

// Mountains the world lacks would count towards "all lit"; the player's own entries stay.
TEST_F(BadSaveTest, LitAndDiscoveredEntriesForMountainsTheWorldLacksAreDroppedWithAWarning) {
    // The unknown mountain 99 stands between two known ones, so dropping it must join its
    // neighbours cleanly: "1:True,99:True,2:True" becomes "1:True,2:True". In the second list the
    // unknown entry comes first, and 3:False must stay although it says False.
    Write("data/prefs.json", R"({"ints": {"user_login_key": 1}, "strings": {"mountain_light_status_key": "1:True,99:True,2:True",
                                 "mountain_discover_status_key": "-3:True,3:False"}})");
    options.frames = 2;
    const nlohmann::ordered_json state = Run();
    const std::string warnings = WarningsOfLastRun(0);
    EXPECT_NE(warnings.find("progress: mountain_light_status_key names mountains this world does not have (99); they are ignored"),
              std::string::npos) << warnings;
    EXPECT_NE(warnings.find("progress: mountain_discover_status_key names mountains this world does not have (-3)"),
              std::string::npos) << warnings;
    EXPECT_EQ(state["prefs"]["strings"]["mountain_light_status_key"], "1:True,2:True");
    EXPECT_EQ(state["prefs"]["strings"]["mountain_discover_status_key"], "3:False");
    EXPECT_FALSE(fs::exists(dir / "data" / "prefs.json.unreadable-1")) << "nothing else in the save was wrong";
}

TEST_F(BadSaveTest, ASaveBehindALinkIsStillReadAndTheLastMountainIsOne) {
    Write("elsewhere/prefs.json", R"({"ints": {"current_mountain_key": 7, "current_light_count": 12, "user_login_key": 1}})");
    // Creating a link does not create the folder it goes in, so this has to come first.
    fs::create_directories(dir / "data");
    fs::create_symlink(dir / "elsewhere" / "prefs.json", dir / "data" / "prefs.json");
    options.frames = 2;
    const nlohmann::ordered_json state = Run();
    // A link is no reason to refuse a save; what it leads to decides, here a regular file. Index 7
    // is kept as it is, the upper edge of what the test above reads as 1.
    EXPECT_EQ(state["prefs"]["ints"]["current_light_count"], 12);
    EXPECT_EQ(state["prefs"]["ints"]["current_mountain_key"], 7);
    // No warning of any kind, so neither the link nor the mountain was found odd.
    EXPECT_EQ(WarningsOfLastRun(0), "");
}

}  // namespace
