// The full-game script as the headless runner plays it: on the recording audio and haptics devices,
// from a new save in a fresh folder. Counts the heap allocations from frame 2,000 to the end of the
// script, the game thread's and every other thread's (the save writer's) apart.
// DUSKCROW_ALLOC_STACKS=1 prints where each of the game thread's comes from.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "FrameMeasures.h"
#include "app/GameSession.h"
#include "backends/headless/AudioRecordingDevice.h"
#include "backends/headless/HapticsRecordingDevice.h"
#include "platform/base/Log.h"
#include "platform/store/PreferenceStore.h"

namespace {

using Bench::DiscardLog;

namespace fs = std::filesystem;
using Quillfen::App::GameSession;

constexpr int KCountFrom = 2000;

void BM_HeadlessRunnerFullGame(benchmark::State& state) {
    DiscardLog quiet;
    const std::string script = std::string(DUSKCROW_ASSET_DIR) + "/scripts/full-game.json";
    std::ifstream in(script);
    const int frames = static_cast<int>((nlohmann::json::parse(in).back()["t"].get<double>() + 15.0) * 60.0);
    const bool printStacks = std::getenv("DUSKCROW_ALLOC_STACKS") != nullptr;
    std::uint64_t gameThread = 0, otherThreads = 0, sounds = 0, haptics = 0;
    for (auto _ : state) {
        std::string folder = (fs::current_path() / "duskcrow-bench-XXXXXX").string();
        if (!mkdtemp(folder.data())) return state.SkipWithError("cannot make a data folder");
        Platform::AudioRecordingDevice audio;
        Platform::ScopedAudioDevice audioScope(audio);
        Platform::HapticsRecordingDevice vibration;
        Platform::ScopedHapticsDevice hapticsScope(vibration);
        Quillfen::App::RunnerOptions options;
        options.headless = true;
        options.script = script;
        options.dataDir = folder;
        auto session = GameSession::Start(options, Quillfen::App::FileStorage(options));
        if (!session) return state.SkipWithError("the full game did not start");
        std::uint64_t ownStart = 0, allStart = 0;
        for (int frame = 0; frame < frames; ++frame) {
            if (frame == KCountFrom) {
                ownStart = Bench::AllocationCount();
                allStart = Bench::AllocationCountAllThreads();
                Bench::PrintAllocationStacks(printStacks);
            }
            session->Frame(GameSession::KFixedFrame);
        }
        Bench::PrintAllocationStacks(false);
        gameThread += Bench::AllocationCount() - ownStart;
        // The save writer's last writes belong to the play too; waiting for them is not the game's frame.
        session->engine().prefs().WaitForWrites();
        otherThreads += (Bench::AllocationCountAllThreads() - allStart) - (Bench::AllocationCount() - ownStart);
        sounds += audio.events().size();
        haptics += vibration.played().size();
        session.reset();
        fs::remove_all(folder);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["game thread allocs"] = static_cast<double>(gameThread) / iterations;
    state.counters["other threads allocs"] = static_cast<double>(otherThreads) / iterations;
    state.counters["sounds recorded"] = static_cast<double>(sounds) / iterations;
    state.counters["haptics recorded"] = static_cast<double>(haptics) / iterations;
}
BENCHMARK(BM_HeadlessRunnerFullGame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
