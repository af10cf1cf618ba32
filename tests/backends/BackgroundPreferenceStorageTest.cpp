/*
 * Checks that preference saves can be handed to a writer behind the caller's back without losing
 * or mixing up data. The first tests put a gated in-memory storage under the background one, so a
 * test decides when a write goes on and whether it fails, then compares what was written with what
 * was flushed. The later tests use real files in a temporary folder and check the two ways a
 * process ends: a normal close, which has to wait for the last write, and a kill, which may lose
 * recent flushes but has to leave one whole state.
 */
#include "backends/posix/BackgroundPreferenceStorage.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "backends/posix/FilePreferenceStorage.h"
#include "platform/base/Log.h"
#include "platform/store/MemoryPreferenceStorage.h"
#include "platform/store/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using Platform::BackgroundPreferenceStorage;
using Platform::FilePreferenceStorage;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::PreferenceStorage;
using Platform::PreferenceStore;

// Holds each write until the test lets it through, and keeps what it wrote.
class GatedStorage final : public PreferenceStorage {
public:
    LoadResult Load() override { return {}; }
    // Announces its arrival before blocking, so WaitUntilEntered can return while the write is
    // still held. The text is recorded only after the gate opens and only if no failure is set.
    bool Save(std::string_view text, std::string& error) override {
        std::unique_lock lock(mutex_);
        ++entered_;
        changed_.notify_all();
        // The wait gives up the mutex, which lets Open and Fail take it meanwhile. Nothing sets
        // open_ back to false, so after the first Open later writes pass straight through.
        changed_.wait(lock, [this] { return open_; });
        if (!failure_.empty()) {
            error = failure_;
            return false;
        }
        written_.emplace_back(text);
        return true;
    }
    std::optional<std::string> SetAside(std::string&) override { return std::nullopt; }
    std::string Location() const override { return "gated"; }

    // Counts all writes begun since construction, failed ones included, so the argument is a
    // running total and not a number of further writes.
    void WaitUntilEntered(int writes) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return entered_ >= writes; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void Fail(std::string reason) {
        std::lock_guard lock(mutex_);
        failure_ = std::move(reason);
    }
    std::vector<std::string> Written() {
        std::lock_guard lock(mutex_);
        return written_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int entered_ = 0;
    bool open_ = false;
    std::string failure_;
    std::vector<std::string> written_;
};

// The store owns the gate through the background storage; the raw pointer is valid only while the
// store lives.
struct GatedStore {
    GatedStorage* gate;
    std::unique_ptr<PreferenceStore> store;
};

GatedStore MakeGatedStore() {
    auto gate = std::make_unique<GatedStorage>();
    // Taken before the move, because afterwards the local unique_ptr is null.
    GatedStorage* raw = gate.get();
    return {raw, std::make_unique<PreferenceStore>(std::make_unique<BackgroundPreferenceStorage>(std::move(gate)))};
}

// Parses each written text with a store of its own and takes its count. A text without the key
// gives -1, which no test here writes.
std::vector<int> CountsIn(const std::vector<std::string>& texts) {
    std::vector<int> counts;
    for (const std::string& text : texts) {
        PreferenceStore reread(std::make_unique<Platform::MemoryPreferenceStorage>(text));
        counts.push_back(reread.GetInt("n", -1));
    }
    return counts;
}

TEST(BackgroundPreferenceStorageTest, FlushesDuringAWriteBecomeOneWriteOfTheNewest) {
    auto [gate, store] = MakeGatedStore();
    store->SetInt("n", 1);
    EXPECT_TRUE(store->Save());
    gate->WaitUntilEntered(1);  // the frame went on while the writer holds the first text
    for (int n = 2; n <= 4; ++n) {
        store->SetInt("n", n);
        EXPECT_TRUE(store->Save());
    }
    gate->Open();
    EXPECT_TRUE(store->WaitForWrites());
    // The writer is stuck with 1 while 2, 3 and 4 are flushed. Each newer text replaces the one
    // waiting, so opening the gate lets out 1 and then 4 alone.
    EXPECT_EQ(CountsIn(gate->Written()), (std::vector<int>{1, 4}));
}

TEST(BackgroundPreferenceStorageTest, AFailedWriteIsLoggedOnceAndTheNextFlushTriesAgain) {
    LogCapture log;
    auto [gate, store] = MakeGatedStore();
    gate->Fail("No space left on device");
    gate->Open();
    for (int n = 1; n <= 3; ++n) {
        store->SetInt("n", n);
        store->Save();
        // Waiting in every round makes each of the three flushes a write of its own; without it
        // they could merge into one, and the single log line would prove nothing.
        EXPECT_FALSE(store->WaitForWrites());
        EXPECT_FALSE(store->CheckWrites());
    }
    // A failed write costs only the copy on disk: the value in memory stays.
    EXPECT_EQ(store->GetInt("n"), 3);
    std::vector<std::string> errors;
    for (const auto& line : log.Lines())
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "preferences: could not save to gated: No space left on device");

    gate->Fail("");
    store->Save();
    EXPECT_TRUE(store->WaitForWrites());
    EXPECT_TRUE(store->CheckWrites());
    // Failed writes return before they reach written_, so the successful retry is the only entry,
    // and it carries the newest count.
    EXPECT_EQ(CountsIn(gate->Written()), (std::vector<int>{3}));
}

class BackgroundFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "duskcrow-BackgroundFileTest-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    // Each call reads the folder afresh, so a value found by a second store must have come from
    // disk.
    std::unique_ptr<PreferenceStore> OpenStore() {
        return std::make_unique<PreferenceStore>(
            std::make_unique<BackgroundPreferenceStorage>(std::make_unique<FilePreferenceStorage>(root.string())));
    }

    fs::path root;
};

TEST_F(BackgroundFileTest, QuittingWaitsForTheLastWrite) {
    {
        // The inner scope destroys the store before the file is read again. If destruction did not
        // wait for the writer, the count read back could be below 50.
        auto store = OpenStore();
        for (int n = 1; n <= 50; ++n) {
            store->SetInt("n", n);
            store->Save();
        }
    }
    EXPECT_EQ(OpenStore()->GetInt("n"), 50);
}

// The padding changes with the count, so a file mixing two flushes would not match itself.
void SetState(PreferenceStore& store, int n) {
    store.SetInt("n", n);
    // The digit follows the count: n = 37 gives 64 KiB of '7'. The size also makes a write long
    // enough for a kill to land inside it.
    store.SetString("pad", std::string(64 * 1024, static_cast<char>('0' + n % 10)));
}

TEST_F(BackgroundFileTest, AKillDuringAStormOfFlushesLeavesOneOfTheFlushedStates) {
    {
        // Saves state 0 first, so that even a child killed before its first write leaves a
        // readable file. The store is closed before the fork, since only the forking thread goes
        // on in the child.
        auto store = OpenStore();
        SetState(*store, 0);
        store->Save();
    }
    for (int round = 0; round < 20; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child opens its own store, and with it its own writer, after the fork. Its loop
            // has no exit, so it cannot fall through into the parent's checks.
            auto store = OpenStore();
            for (int n = 1;; ++n) {
                SetState(*store, n);
                store->Save();
            }
        }
        // Spreads the kill from 2 ms to 11 ms after the fork, so that it lands at different points
        // of a save; round 3, for example, waits 6.5 ms.
        usleep(static_cast<useconds_t>(2000 + 1500 * (round % 7)));
        kill(child, SIGKILL);
        // Reaps the child, so it is certainly gone before its folder is examined.
        waitpid(child, nullptr, 0);

        LogCapture log;
        auto reread = OpenStore();
        const int n = reread->GetInt("n", -1);
        ASSERT_GE(n, 0) << "round " << round;
        EXPECT_EQ(reread->GetString("pad"), std::string(64 * 1024, static_cast<char>('0' + n % 10))) << "round " << round;
        // A warning here would mean the store met a file it could not use, even if the values
        // looked right.
        for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Warning) << line.text;
        for (const auto& entry : fs::directory_iterator(root))
            EXPECT_EQ(entry.path().filename(), "prefs.json") << "round " << round << ": litter";
    }
}

}  // namespace
