/*
 * Checks the file storage against real folders: what is written, what is left behind, and what is
 * reported when something goes wrong. Most tests work in a temporary folder of their own and judge
 * a save by the whole directory listing as well as the content, so a stray temporary file counts
 * as a failure. One runs a complete store over a broken file, and another kills a child process in
 * the middle of saving. The last test stays off the disk and checks how the data directory follows
 * from the environment, which it puts back afterwards.
 */
#include "backends/posix/FilePreferenceStorage.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/store/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using Platform::FilePreferenceStorage;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::PreferenceStorage;
using Platform::PreferenceStore;

// Gives an empty string for a file that cannot be opened, so a missing file and an empty one look
// alike here.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // next line reads it.
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Names(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting lets the tests compare whole listings.
    std::sort(names.begin(), names.end());
    return names;
}

class FilePreferenceStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "duskcrow-FilePreferenceStorageTest-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
};

TEST_F(FilePreferenceStorageTest, CreatesItsFolderAndReplacesTheFileWithoutLeavingTemporaries) {
    // Neither level exists yet, so Load has to report Absent without an error and Save has to
    // create both.
    const fs::path folder = root / "nested" / "duskcrow";
    FilePreferenceStorage storage(folder.string());
    EXPECT_EQ(storage.path(), (folder / "prefs.json").string());
    EXPECT_EQ(storage.Load().status, PreferenceStorage::LoadStatus::Absent);

    std::string error;
    // The second text is shorter than the first, so writing over the old file without truncating
    // it would leave a tail of old bytes.
    for (const std::string text : {"{\"ints\": {\"a\": 1}}\n", "{}"}) {
        ASSERT_TRUE(storage.Save(text, error)) << error;
        const auto loaded = storage.Load();
        EXPECT_EQ(loaded.status, PreferenceStorage::LoadStatus::Text);
        EXPECT_EQ(loaded.text, text);
        EXPECT_EQ(Names(folder), std::vector<std::string>{"prefs.json"});
    }
}

TEST_F(FilePreferenceStorageTest, AFailedSaveCleansUpAndReportsWhy) {
    // A folder where the file should be makes the final rename fail.
    fs::create_directories(root / "prefs.json" / "inside");
    FilePreferenceStorage storage(root.string());
    std::string error;
    EXPECT_FALSE(storage.Save("{}", error));
    EXPECT_NE(error.find("prefs.json"), std::string::npos) << error;
    // Only the blocking folder is left: the temporary file written before the failed rename has
    // been removed.
    EXPECT_EQ(Names(root), std::vector<std::string>{"prefs.json"});

    WriteFile(root / "file", "x");
    // A folder cannot be made below a regular file, so this save fails before there is anything to
    // rename, and the file in the way keeps its content.
    FilePreferenceStorage underAFile((root / "file" / "sub").string());
    EXPECT_FALSE(underAFile.Save("{}", error));
    EXPECT_NE(error.find("file"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(root / "file"), "x");
}

TEST_F(FilePreferenceStorageTest, SetAsideTakesTheFirstFreeNameAndOverwritesNothing) {
    WriteFile(root / "prefs.json", "bad bytes\x01");
    WriteFile(root / "prefs.json.unreadable-1", "older");
    FilePreferenceStorage storage(root.string());

    std::string error;
    const auto aside = storage.SetAside(error);
    ASSERT_TRUE(aside) << error;
    // Number 1 is taken, so the search moves on to 2 and the older file keeps its bytes.
    EXPECT_EQ(*aside, (root / "prefs.json.unreadable-2").string());
    EXPECT_EQ(ReadFile(root / "prefs.json.unreadable-1"), "older");
    EXPECT_EQ(ReadFile(root / "prefs.json.unreadable-2"), "bad bytes\x01");
    // The file was moved and not copied, so a load now finds nothing.
    EXPECT_EQ(storage.Load().status, PreferenceStorage::LoadStatus::Absent);
}

TEST_F(FilePreferenceStorageTest, AStoreOverABrokenFileKeepsItAsideAndSavesAFreshOne) {
    // Ends inside a key, so it is not valid JSON although the count before the break can still be
    // read by eye.
    const std::string truncated = "{\"ints\": {\"current_light_count\": 12}, \"strin";
    fs::create_directory(root / "plain");
    WriteFile(root / "plain" / "prefs.json", truncated);
    fs::create_directories(root / "blocked" / "prefs.json");  // a folder: cannot be read as a file
    WriteFile(root / "blocked" / "prefs.json" / "marker", "m");
    for (const fs::path& folder : {root / "plain", root / "blocked"}) {
        SCOPED_TRACE(folder.string());
        // Has to exist before the store, which loads and warns while it is being constructed.
        LogCapture log;
        // The bytes of the broken file, or nullopt for the folder in its place.
        std::optional<std::string> before;
        if (fs::is_regular_file(folder / "prefs.json")) before = ReadFile(folder / "prefs.json");
        PreferenceStore store(std::make_unique<FilePreferenceStorage>(folder.string()));

        // The default shows that nothing is salvaged from the broken text: a partial read would
        // give 12.
        EXPECT_EQ(store.GetInt("current_light_count", -1), -1);
        const fs::path aside = folder / "prefs.json.unreadable-1";
        // A plain file is compared byte for byte; for the folder, the marker inside shows that it
        // was moved whole. It is checked again after the save, which must not touch what was kept.
        const auto keptAside = [&] { return before ? ReadFile(aside) == *before : ReadFile(aside / "marker") == "m"; };
        EXPECT_TRUE(keptAside());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find((folder / "prefs.json").string()), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(aside.string()), std::string::npos) << log.Lines()[0].text;

        store.SetInt("current_light_count", 2);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(nlohmann::json::parse(ReadFile(folder / "prefs.json"))["ints"]["current_light_count"], 2);
        EXPECT_TRUE(keptAside());
        EXPECT_EQ(Names(folder), (std::vector<std::string>{"prefs.json", "prefs.json.unreadable-1"}));
    }
}

TEST_F(FilePreferenceStorageTest, AProcessKilledWhileSavingLeavesTheOldFileOrTheNewOne) {
    // Each text is a single letter repeated for 1 MiB, so a short file or a mix of two saves
    // equals neither.
    const std::string first(1 << 20, 'a'), second(1 << 20, 'b');
    FilePreferenceStorage storage(root.string());
    std::string error;
    // Puts a complete file in place first, so a child killed before its first save still leaves
    // something to load.
    ASSERT_TRUE(storage.Save(first, error)) << error;

    // Many short rounds: a save that is not atomic shows up as a short or empty file in some of them.
    for (int round = 0; round < 40; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FilePreferenceStorage writer(root.string());
            std::string ignored;
            // Starts with the second text, since the file holds the first one at the outset, and
            // then alternates so that successive saves change the content.
            for (int i = 0;; ++i) writer.Save(i % 2 ? first : second, ignored);
        }
        // Steps through delays of 1 to 4 ms, so that the kills fall at different moments of a
        // save.
        usleep(static_cast<useconds_t>(1000 + 750 * (round % 5)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        const auto loaded = storage.Load();
        ASSERT_EQ(loaded.status, PreferenceStorage::LoadStatus::Text) << "round " << round;
        EXPECT_TRUE(loaded.text == first || loaded.text == second)
            << "round " << round << ": " << loaded.text.size() << " bytes";
    }
}

TEST_F(FilePreferenceStorageTest, LoadingRemovesOnlyTheTemporaryFilesOfKilledSaves) {
    // A temporary name is a dot, the file's name, another dot and exactly six letters or digits.
    // The first two names fit; each of the others breaks one part of that: the leading dot, the
    // length, the hyphen or the file's name.
    for (const char* name : {".prefs.json.Ab12Cd", ".prefs.json.zzzzzz", "prefs.json.Ab12Cd", ".prefs.json.Ab12C",
                             ".prefs.json.Ab-2Cd", ".prefs.json.Ab12Cde", ".other.json.Ab12Cd"})
        WriteFile(root / name, "{}");
    // These two names fit the pattern, but a folder and a symbolic link are not what a save
    // creates, so both have to stay, as does the link's target.
    fs::create_directory(root / ".prefs.json.Folder");
    fs::create_symlink(root / "prefs.json.Ab12Cd", root / ".prefs.json.Linked");
    LogCapture log;

    FilePreferenceStorage storage(root.string());
    EXPECT_EQ(storage.Load().status, PreferenceStorage::LoadStatus::Absent);

    EXPECT_EQ(Names(root), (std::vector<std::string>{".other.json.Ab12Cd", ".prefs.json.Ab-2Cd", ".prefs.json.Ab12C",
                                                     ".prefs.json.Ab12Cde", ".prefs.json.Folder", ".prefs.json.Linked",
                                                     "prefs.json.Ab12Cd"}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("removed 2"), std::string::npos) << log.Lines()[0].text;
}

TEST(DefaultDataDirectoryTest, FollowsXdgDataHomeAndFallsBackToHome) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    // Remembers both variables, keeping unset apart from set, because the environment is shared
    // with the other tests in the process.
    std::vector<Saved> saved;
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
        const char* value = std::getenv(name);
        saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }

    struct Case {
        const char* dataHome;  // nullptr: unset
        const char* expected;
    };
    // A trailing slash must not be doubled, and a relative path is ignored in favour of HOME.
    for (const Case c : {Case{"/data/x", "/data/x/duskcrow"}, Case{"/data/x/", "/data/x/duskcrow"},
                         Case{"", "/home/player/.local/share/duskcrow"},
                         Case{nullptr, "/home/player/.local/share/duskcrow"},
                         Case{"relative/data", "/home/player/.local/share/duskcrow"}}) {
        SCOPED_TRACE(c.dataHome ? c.dataHome : "(unset)");
        setenv("HOME", "/home/player", 1);
        if (c.dataHome) setenv("XDG_DATA_HOME", c.dataHome, 1);
        else unsetenv("XDG_DATA_HOME");
        // An expectation and not an assertion: a mismatch must not return early and skip the
        // restoring loop below.
        EXPECT_EQ(Platform::DefaultDataDirectory(), c.expected);
    }

    for (const Saved& s : saved) {
        if (s.value) setenv(s.name, s.value->c_str(), 1);
        else unsetenv(s.name);
    }
}

}  // namespace
