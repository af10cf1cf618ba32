// The shipped full-game script played frame by frame as the headless runner plays it, from a new
// save in a fresh folder on the real disk: every frame's time and heap allocations (on the game's
// thread; the save writer's own thread is not the frame's). "Warm" counts from the frame that ends the first
// flight on. DUSKCROW_ALLOC_STACKS=1 prints where each warm allocation comes from. One
// iteration is a whole playthrough.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "FrameMeasures.h"
#include "app/AutopilotDriver.h"
#include "app/GameSession.h"
#include "platform/base/Log.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/store/PreferenceStore.h"
#include "progress/DataManager.h"

namespace {

using Bench::DiscardLog;
using Bench::Percentile;
using Bench::ThreadCpuMicros;

namespace fs = std::filesystem;
using Platform::SceneObject;
using Quillfen::App::GameSession;

// The home mountain is lit as play starts; the first flight ends when it lights the next one. By then
// the pools have grown to what play needs.
bool FirstFlightOver() { return Quillfen::GameLogic::DataManager::GetMountainLightStatus().Count() >= 2; }

const std::string KScript = std::string(DUSKCROW_ASSET_DIR) + "/scripts/full-game.json";

// The script's length plus the ending and the way home.
int FullGameFrames() {
    std::ifstream in(KScript);
    const nlohmann::json script = nlohmann::json::parse(in);
    return static_cast<int>((script.back()["t"].get<double>() + 15.0) * 60.0);
}

// A session of the full-game script from a new save in a fresh folder on the real disk (not
// tmpfs, so saves cost what they cost a player); null after SkipWithError.
std::unique_ptr<GameSession> StartFullGame(benchmark::State& state, std::string& folder) {
    folder = (fs::current_path() / "duskcrow-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot make a data folder");
        return nullptr;
    }
    Quillfen::App::RunnerOptions options;
    options.headless = true;
    options.script = KScript;
    options.dataDir = folder;
    auto session = GameSession::Start(options, Quillfen::App::FileStorage(options));
    if (!session) state.SkipWithError("the full game did not start");
    return session;
}

void BM_FullGame(benchmark::State& state) {
    const int frames = FullGameFrames();
    // The game logs as it plays; the benchmark measures the frames, not the terminal.
    DiscardLog quiet;
    std::vector<double> frameMicros, frameCpuMicros;
    double slowestCpuMicros = 0, slowestAt = 0;  // of the frames after the first
    std::uint64_t warmAllocations = 0, warmFrames = 0, framesAllocating = 0, allAllocations = 0;
    double gameSeconds = 0, playSeconds = 0, playCpuSeconds = 0;
    // DUSKCROW_ALLOC_STACKS=1: where each warm allocation comes from, printed to stderr.
    const bool printStacks = std::getenv("DUSKCROW_ALLOC_STACKS") != nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        std::string folder;
        auto session = StartFullGame(state, folder);
        if (!session) return;
        frameMicros.clear();
        frameMicros.reserve(static_cast<std::size_t>(frames));
        frameCpuMicros.clear();
        frameCpuMicros.reserve(static_cast<std::size_t>(frames));
        slowestCpuMicros = 0;
        state.ResumeTiming();

        const auto playStart = std::chrono::steady_clock::now();
        bool warm = false;
        for (int frame = 0; frame < frames; ++frame) {
            const Bench::AllocationScope allocations;
            const double cpuStart = ThreadCpuMicros();
            const auto start = std::chrono::steady_clock::now();
            session->Frame(GameSession::KFixedFrame);
            const auto end = std::chrono::steady_clock::now();
            const double cpu = ThreadCpuMicros() - cpuStart;
            const std::uint64_t count = allocations.Count();
            frameMicros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            frameCpuMicros.push_back(cpu);
            playCpuSeconds += cpu / 1e6;
            if (frame > 0 && cpu > slowestCpuMicros) {
                slowestCpuMicros = cpu;
                slowestAt = session->engine().clock().time();
            }
            allAllocations += count;
            if (warm || (warm = FirstFlightOver())) {
                Bench::PrintAllocationStacks(printStacks);
                warmAllocations += count;
                ++warmFrames;
                framesAllocating += count > 0;
            }
        }
        Bench::PrintAllocationStacks(false);
        playSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - playStart).count();
        gameSeconds += session->engine().clock().time();

        state.PauseTiming();
        session->engine().prefs().WaitForWrites();
        session.reset();
        fs::remove_all(folder);
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["frames"] = frames;
    state.counters["allocs/frame"] = static_cast<double>(allAllocations) / (iterations * frames);
    state.counters["warm allocs/frame"] = static_cast<double>(warmAllocations) / static_cast<double>(warmFrames);
    state.counters["warm frames allocating"] = static_cast<double>(framesAllocating) / iterations;
    state.counters["frame median us"] = Percentile(frameMicros, 0.5);
    state.counters["frame p99 us"] = Percentile(frameMicros, 0.99);
    state.counters["frame max us"] = Percentile(frameMicros, 1.0);
    // The first frame starts every component of the scene; play is every frame after it.
    state.counters["first frame cpu us"] = frameCpuMicros.front();
    state.counters["play frame max cpu us"] = slowestCpuMicros;
    state.counters["play frame max at s"] = slowestAt;
    state.counters["x real time"] = gameSeconds / playSeconds;
    // The same by the game thread's own CPU time: what the play costs, however busy the machine.
    state.counters["x real time cpu"] = gameSeconds / playCpuSeconds;
}
BENCHMARK(BM_FullGame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

namespace {

// One logic frame of the shipped world in play (after the first flight) with `range(0)` extra
// static trigger colliders scattered over the world: statics that do not move must cost nothing.
void BM_FlightFrameWithStatics(benchmark::State& state) {
    DiscardLog quiet;
    std::string folder;
    auto session = StartFullGame(state, folder);
    if (!session) return;
    Platform::Scene& scene = session->engine().scene();
    SceneObject& holder = scene.CreateObject("Statics");
    const int statics = static_cast<int>(state.range(0));
    for (int i = 0; i < statics; ++i) {
        SceneObject& o = scene.CreateObject("static", &holder);
        o.transform().SetLocalPosition({static_cast<float>(i % 100) * 1.5f - 75.0f, static_cast<float>(i / 100) * 1.5f - 40.0f, 0});
        o.AddComponent<Platform::Collider2D>().SetTrigger(true);
    }
    while (!FirstFlightOver()) session->Frame(GameSession::KFixedFrame);
    const Bench::AllocationScope allocations;
    Bench::PrintAllocationStacks(std::getenv("DUSKCROW_ALLOC_STACKS") != nullptr);
    for (auto _ : state) session->Frame(GameSession::KFixedFrame);
    Bench::PrintAllocationStacks(false);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations()));
    session->engine().prefs().WaitForWrites();
    session.reset();
    fs::remove_all(folder);
}
BENCHMARK(BM_FlightFrameWithStatics)->Arg(0)->Arg(10000)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Whole games the autopilot plays from a new save on `range(0)` seeds: flights that end in the
// dark, departures from other mountains, and the ending, which the one script does not all reach.
// Only the game's frame is counted, not the autopilot looking and acting before it.
void BM_AutopilotGames(benchmark::State& state) {
    DiscardLog quiet;
    constexpr int KMostFrames = 60 * 60 * 40;  // a game the autopilot cannot finish stops here
    const bool printStacks = std::getenv("DUSKCROW_ALLOC_STACKS") != nullptr;
    std::uint64_t warmAllocations = 0, warmFrames = 0, framesAllocating = 0, finished = 0;
    for (auto _ : state) {
        for (std::int64_t seed = 1; seed <= state.range(0); ++seed) {
            std::string folder = (fs::current_path() / "duskcrow-bench-XXXXXX").string();
            if (!mkdtemp(folder.data())) return state.SkipWithError("cannot make a data folder");
            Quillfen::App::RunnerOptions options;
            options.headless = true;
            options.seed = static_cast<std::uint64_t>(seed);
            options.dataDir = folder;
            auto session = GameSession::Start(options, Quillfen::App::FileStorage(options));
            if (!session) return state.SkipWithError("the game did not start");
            Quillfen::App::AutopilotDriver driver(*session);
            using Outcome = Quillfen::Autopilot::Autopilot::Outcome;
            bool warm = false;
            for (int frame = 0; frame < KMostFrames && driver.autopilot().outcome() == Outcome::Playing; ++frame) {
                Bench::PrintAllocationStacks(false);
                driver.Step();
                const Bench::AllocationScope allocations;
                Bench::PrintAllocationStacks(warm && printStacks);
                session->Frame(GameSession::KFixedFrame);
                if (warm || (warm = FirstFlightOver())) {
                    warmAllocations += allocations.Count();
                    ++warmFrames;
                    framesAllocating += allocations.Count() > 0;
                }
            }
            Bench::PrintAllocationStacks(false);
            finished += driver.autopilot().outcome() == Outcome::Finished;
            session->engine().prefs().WaitForWrites();
            session.reset();
            fs::remove_all(folder);
        }
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["games finished"] = static_cast<double>(finished) / iterations;
    state.counters["warm frames"] = static_cast<double>(warmFrames) / iterations;
    state.counters["warm allocs/frame"] = warmFrames ? static_cast<double>(warmAllocations) / static_cast<double>(warmFrames) : 0;
    state.counters["warm frames allocating"] = static_cast<double>(framesAllocating) / iterations;
}
BENCHMARK(BM_AutopilotGames)->Arg(12)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
