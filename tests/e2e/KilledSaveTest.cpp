// The full-game script's saves, killed: the runner program is killed with SIGKILL at random moments
// while it plays, and what it leaves on disk must be a state the game is in between two frames of
// an uninterrupted run. A save that mixed two moments (the light paid but the mountain not lit)
// shows up as a state no frame ends with. DUSKCROW_KILL_ROUNDS sets the number of kills (a long
// campaign: tests/e2e/kill-saves.sh).
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/RunnerRun.h"
#include "platform/store/MemoryPreferenceStorage.h"
#include "platform/store/PreferenceStore.h"

namespace Quillfen::App {
namespace {

namespace fs = std::filesystem;
using Platform::PreferenceStorage;
using Platform::PreferenceStore;

const std::string KScript = std::string(DUSKCROW_ASSET_DIR) + "/scripts/full-game.json";
constexpr int KFrames = 60 * 1000;  // past the ending and the way home

// Keeps every text the game hands over, as a storage on disk would receive it.
class HandedOver final : public PreferenceStorage {
public:
    explicit HandedOver(std::vector<std::string>& texts) : texts_(texts) {}
    LoadResult Load() override { return {}; }
    bool Save(std::string_view text, std::string&) override {
        texts_.emplace_back(text);
        return true;
    }
    std::optional<std::string> SetAside(std::string& error) override {
        error = "nothing to set aside";
        return std::nullopt;
    }
    std::string Location() const override { return "the test"; }

private:
    std::vector<std::string>& texts_;
};

// The store's content as the game reads a saved text back, or nullopt when the game would not
// take the text as it stands (it would set it aside).
std::optional<std::string> AsTheGameReadsIt(const std::string& text) {
    Platform::LogCapture quiet;
    auto storage = std::make_unique<Platform::MemoryPreferenceStorage>(text);
    const Platform::MemoryPreferenceStorage& kept = *storage;
    const PreferenceStore store(std::move(storage));
    if (!kept.asideTexts().empty()) return std::nullopt;
    return store.ToJson().dump();
}

class KilledSaveTest : public DuskCrowTest::RunnerRun {
protected:
    KilledSaveTest() : RunnerRun("duskcrow-killed-") {}

    // The states between frames of an uninterrupted run from a new save, each with the frames it
    // is first and last seen at; and every text the run handed to its storage.
    void PlayUninterrupted() {
        RunnerOptions play;
        play.headless = true;
        play.script = KScript;
        std::vector<std::string> handed;
        const std::unique_ptr<GameSession> session = GameSession::Start(play, std::make_unique<HandedOver>(handed));
        ASSERT_TRUE(session);
        for (int frame = 0; frame < KFrames; ++frame) {
            ASSERT_TRUE(session->Frame(GameSession::KFixedFrame));
            const std::string state = session->engine().prefs().ToJson().dump();
            const auto [seen, fresh] = frames.try_emplace(state, frame, frame);
            if (!fresh) seen->second.second = frame;
        }
        handedOver = std::move(handed);
    }

    std::map<std::string, std::pair<int, int>> frames;
    std::vector<std::string> handedOver;
};

TEST_F(KilledSaveTest, EverySaveTheGameMakesIsAStateBetweenFrames) {
    PlayUninterrupted();
    ASSERT_GT(handedOver.size(), 50u);
    int outside = 0;
    for (const std::string& text : handedOver) {
        const std::optional<std::string> state = AsTheGameReadsIt(text);
        ASSERT_TRUE(state) << text;
        if (!frames.count(*state) && ++outside <= 3) ADD_FAILURE() << "a save no frame ends with:\n" << text;
    }
    EXPECT_EQ(outside, 0) << "of " << handedOver.size() << " saves";
}

TEST_F(KilledSaveTest, AKillAtAnyMomentLeavesAStateBetweenFramesAndLosesNothingSaved) {
    PlayUninterrupted();
    const char* asked = std::getenv("DUSKCROW_KILL_ROUNDS");
    const int rounds = asked ? std::atoi(asked) : 40;
    const fs::path data = dir / "data", save = data / "prefs.json";

    const auto start = [&] {
        fs::remove_all(data);
        fs::create_directories(data);
        const pid_t child = fork();
        if (child == 0) {
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            const std::string frameCount = std::to_string(KFrames);
            execl(DUSKCROW_RUNNER, DUSKCROW_RUNNER, "--headless", "--frames", frameCount.c_str(), "--script",
                  KScript.c_str(), "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return child;
    };
    // What a file holds now: nullopt when there is none, "" when the game would not take it.
    const auto onDisk = [&]() -> std::optional<std::string> {
        if (!fs::exists(save)) return std::nullopt;
        return AsTheGameReadsIt(DuskCrowTest::ReadFile(save)).value_or("");
    };

    // One whole run sets the span the kills fall in.
    const auto begun = std::chrono::steady_clock::now();
    int status = 0;
    waitpid(start(), &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begun);
    ASSERT_TRUE(frames.count(onDisk().value_or(""))) << "the whole run ends on a state between frames";

    // A busy machine makes one run slower than the next: a run that ends before its kill narrows
    // the span, and rounds go on until enough kills have landed while the game plays.
    std::mt19937 random(std::random_device{}());
    long long spanMicroseconds = span.count();
    int round = 0, killed = 0, none = 0, corrupt = 0, torn = 0, lost = 0;
    for (; killed < rounds && round < rounds * 4; ++round) {
        const pid_t child = start();
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<long long>(0, spanMicroseconds)(random)));
        const std::optional<std::string> before = onDisk();
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        if (WIFSIGNALED(status)) ++killed;
        else spanMicroseconds = spanMicroseconds * 3 / 4;
        const std::optional<std::string> after = onDisk();
        if (!after) {
            ++none;
            lost += before ? 1 : 0;
        } else if (after->empty()) {
            ++corrupt;
        } else if (!frames.count(*after)) {
            ++torn;
            if (torn <= 3) ADD_FAILURE() << "round " << round << " left a state no frame ends with:\n" << *after;
        } else if (before && frames.count(*before) && frames[*after].second < frames[*before].first) {
            ++lost;  // an older state than the one already on disk
        }
    }
    std::cout << round << " rounds, " << killed << " killed while playing, " << none << " before the first save: "
              << corrupt << " corrupt, " << torn << " torn, " << lost << " lost\n";
    EXPECT_EQ(corrupt, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(killed, rounds) << "the kills should land while the game plays";
}

}  // namespace
}  // namespace Quillfen::App
