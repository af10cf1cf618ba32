// The full-game script on the shipped world and on a world made from it with ten times its light
// zones, monsters and story markers: the copies sit 4,000 units apart and far from every route, so
// the crow never meets them and all they can cost is the work done for what is off screen. Per
// frame: the game thread's CPU time and heap allocations. The first frame loads the scene (every
// Start, the pools' reserve); "first second" is the 60 frames after it. DUSKCROW_ALLOC_STACKS=1
// prints where each allocation of the first second comes from.
#include <benchmark/benchmark.h>

#include <algorithm>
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
#include "app/GameSession.h"
#include "platform/base/Log.h"
#include "platform/store/PreferenceStore.h"

namespace {

using Bench::Percentile;
using Bench::ThreadCpuMicros;

// Keeps only the last error, which says why a world did not start.
class LastErrorLog final : public Platform::LogSink {
public:
    LastErrorLog() : previous_(Platform::Log::SetSink(this)) {}
    ~LastErrorLog() override { Platform::Log::SetSink(previous_); }
    LastErrorLog(const LastErrorLog&) = delete;
    LastErrorLog& operator=(const LastErrorLog&) = delete;
    void Write(Platform::LogLevel level, std::string_view line) override {
        if (level == Platform::LogLevel::Error) lastError.assign(line);
    }
    std::string lastError;

private:
    Platform::LogSink* previous_;
};


namespace fs = std::filesystem;
using nlohmann::json;
using Quillfen::App::GameSession;

const std::string KAssets = DUSKCROW_ASSET_DIR;
const std::string KScript = KAssets + "/scripts/full-game.json";
constexpr float KCopySpacing = 4000;  // world units between copies; the shipped world spans about 1,000

// References inside a copied object name it by path ("StoryTips/Story1/Halo"): they follow the rename.
void RenameReferences(json& value, const std::string& from, const std::string& to) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text == from || text.starts_with(from + "/")) value = to + text.substr(from.size());
    } else if (value.is_structured()) {
        for (json& inner : value) RenameReferences(inner, from, to);
    }
}

// The shipped world with `copies` more of each zone, monster and story marker, each copy moved
// `KCopySpacing * n` to the right; the monsters' list names the copies too.
json LargerWorld(int copies) {
    std::ifstream in(KAssets + "/scenes/world.json");
    json world = json::parse(in);
    for (json& root : world["objects"]) {
        const std::string group = root["name"];
        if (group != "LightPointZones" && group != "Monsters" && group != "StoryTips") continue;
        const json originals = root["children"];
        for (int n = 1; n <= copies; ++n) {
            for (json copy : originals) {
                const std::string name = copy["name"];
                const std::string renamed = name + "Copy" + std::to_string(n);
                copy["name"] = renamed;
                for (const char* part : {"components", "children"})
                    if (copy.contains(part)) RenameReferences(copy[part], group + "/" + name, group + "/" + renamed);
                copy["transform"]["position"][0] = copy["transform"]["position"][0].get<float>() + KCopySpacing * static_cast<float>(n);
                root["children"].push_back(copy);
                if (group == "Monsters") root["components"][0]["monsterList"].push_back(group + "/" + renamed);
            }
        }
    }
    return world;
}

// A folder holding the scene and a link to the shipped templates it includes.
std::string WriteScene(const json& world, const std::string& folder) {
    fs::create_directory_symlink(fs::absolute(KAssets + "/scenes/templates"), folder + "/templates");
    const std::string path = folder + "/world.json";
    std::ofstream(path) << world.dump();
    return path;
}

int FullGameFrames() {
    std::ifstream in(KScript);
    const json script = json::parse(in);
    return static_cast<int>((script.back()["t"].get<double>() + 15.0) * 60.0);
}

// range(0): how many times the shipped zones, monsters and markers the world holds (1: the shipped world).
void BM_LargeWorldFullGame(benchmark::State& state) {
    LastErrorLog quiet;
    const int frames = FullGameFrames();
    // DUSKCROW_ALLOC_STACKS=1: where each allocation of the first second comes from, printed to stderr.
    const bool printStacks = std::getenv("DUSKCROW_ALLOC_STACKS") != nullptr;
    std::vector<double> cpu;
    double loadCpu = 0, firstSecondMaxCpu = 0;
    std::uint64_t loadAllocations = 0, firstSecondMaxAllocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string folder = (fs::current_path() / "duskcrow-bench-XXXXXX").string();
        if (!mkdtemp(folder.data())) return state.SkipWithError("cannot make a data folder");
        Quillfen::App::RunnerOptions options;
        options.headless = true;
        options.script = KScript;
        options.dataDir = folder;
        if (state.range(0) > 1) options.scene = WriteScene(LargerWorld(static_cast<int>(state.range(0)) - 1), folder);
        auto session = GameSession::Start(options, Quillfen::App::FileStorage(options));
        if (!session) return state.SkipWithError(("the game did not start: " + quiet.lastError).c_str());
        cpu.clear();
        cpu.reserve(static_cast<std::size_t>(frames));
        firstSecondMaxCpu = 0;
        firstSecondMaxAllocations = 0;
        state.ResumeTiming();
        for (int frame = 0; frame < frames; ++frame) {
            Bench::PrintAllocationStacks(printStacks && frame >= 1 && frame <= 60);
            const Bench::AllocationScope allocations;
            const double start = ThreadCpuMicros();
            session->Frame(GameSession::KFixedFrame);
            const double micros = ThreadCpuMicros() - start;
            cpu.push_back(micros);
            if (frame == 0) {
                loadCpu = micros;
                loadAllocations = allocations.Count();
            } else if (frame <= 60) {
                firstSecondMaxCpu = std::max(firstSecondMaxCpu, micros);
                firstSecondMaxAllocations = std::max(firstSecondMaxAllocations, allocations.Count());
            }
        }
        Bench::PrintAllocationStacks(false);
        state.PauseTiming();
        session->engine().prefs().WaitForWrites();
        session.reset();
        fs::remove_all(folder);
        state.ResumeTiming();
    }
    state.counters["frame median cpu us"] = Percentile(cpu, 0.5);
    state.counters["frame p99 cpu us"] = Percentile(cpu, 0.99);
    state.counters["load frame cpu us"] = loadCpu;
    state.counters["load frame allocs"] = static_cast<double>(loadAllocations);
    state.counters["first second max cpu us"] = firstSecondMaxCpu;
    state.counters["first second max allocs"] = static_cast<double>(firstSecondMaxAllocations);
}
BENCHMARK(BM_LargeWorldFullGame)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
