/*
 * Plays autopilot games back to back, each with the next seed, an in-memory store and its own
 * recording devices, until the asked game time is used up or a stop is requested. Samples of
 * memory, objects, light points and listeners are printed as they are taken, and the closing line
 * compares the first, last and extreme memory figures. SoakLog takes over the log for the whole
 * run; its counts, with the number of games given up, decide the exit code.
 */
#include "app/SoakRun.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AutopilotGame.h"
#include "app/HeadlessRunner.h"
#include "backends/headless/AudioRecordingDevice.h"
#include "backends/headless/HapticsRecordingDevice.h"
#include "backends/posix/ProcessMemory.h"
#include "backends/posix/StopSignals.h"
#include "crow/CrowController.h"
#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/MemoryPreferenceStorage.h"
#include "world/LightPointController.h"
#include "world/LightPointManager.h"

namespace Quillfen::App {
namespace {

// Counts what is worse than info and keeps the first few lines of it; info lines are dropped,
// a soak writes thousands of them.
class SoakLog final : public Platform::LogSink {
public:
    static constexpr std::size_t KKept = 5;

    // Installs itself and keeps the sink it displaced, which the destructor puts back. A copy
    // would put it back a second time, hence no copying.
    SoakLog() : previous_(Platform::Log::SetSink(this)) {}
    ~SoakLog() override { Platform::Log::SetSink(previous_); }
    SoakLog(const SoakLog&) = delete;
    SoakLog& operator=(const SoakLog&) = delete;

    void Write(Platform::LogLevel level, std::string_view text) override {
        if (level == Platform::LogLevel::Info) return;
        (level == Platform::LogLevel::Warning ? warnings : errors) += 1;
        // Past the fifth line only the counters grow, so a noisy run does not swell the heap being
        // measured.
        if (kept.size() < KKept) kept.emplace_back(std::string(Platform::LevelName(level)) + ": " + std::string(text));
    }

    int warnings = 0, errors = 0;
    std::vector<std::string> kept;

private:
    Platform::LogSink* previous_;
};

struct Sample {
    double time = 0;  // seconds of game time over all games
    int games = 0;    // finished so far
    long rssKb = -1;   // -1 where the system does not tell
    long heapKb = -1;
    std::size_t objects = 0;
    std::size_t lightPointsLive = 0, lightPointsIdle = 0;
    std::size_t staminaListeners = 0, healthListeners = 0, maxStaminaListeners = 0;
    int warnings = 0, errors = 0;
};

// Counts this object and everything below it. Stopping at an inactive object misses nothing, as
// its children are inactive in the hierarchy too.
std::size_t LiveLightPoints(const Platform::SceneObject& object) {
    if (!object.activeInHierarchy()) return 0;
    std::size_t count = object.GetComponent<GameLogic::LightPointController>() ? 1 : 0;
    for (const Platform::SceneObject* child : object.children()) count += LiveLightPoints(*child);
    return count;
}

Sample Take(AutopilotGame& game, double time, int games, const SoakLog& log) {
    Sample s;
    s.time = time;
    s.games = games;
    s.rssKb = Platform::ResidentKilobytes();
    s.heapKb = Platform::HeapInUseKilobytes();
    Platform::Scene& scene = game.engine().scene();
    s.objects = scene.ObjectCount();
    for (const Platform::SceneObject* root : scene.roots()) s.lightPointsLive += LiveLightPoints(*root);
    // Without a light point manager or a crow in the scene their counts stay 0, which prints the
    // same as a real 0.
    if (const auto* pool = scene.FindComponent<GameLogic::LightPointManager>()) s.lightPointsIdle = pool->IdleCount();
    if (const auto* crow = scene.FindComponent<GameLogic::CrowController>()) {
        s.staminaListeners = crow->Stamina.Changed.Count();
        s.healthListeners = crow->Health.Changed.Count();
        s.maxStaminaListeners = crow->MaxStamina.Changed.Count();
    }
    s.warnings = log.warnings;
    s.errors = log.errors;
    return s;
}

std::string Kilobytes(long kb) { return kb < 0 ? std::string("?") : std::to_string(kb) + " KB"; }

void Print(const Sample& s, std::ostream& out) {
    out << "  t " << std::fixed << std::setprecision(0) << s.time << " s, games " << s.games << ": rss "
        << Kilobytes(s.rssKb) << ", heap in use " << Kilobytes(s.heapKb) << ", objects " << s.objects
        << ", light points " << s.lightPointsLive << " live + " << s.lightPointsIdle << " idle, listeners stamina "
        << s.staminaListeners << " health " << s.healthListeners << " max stamina " << s.maxStaminaListeners
        << ", warnings " << s.warnings << ", errors " << s.errors << "\n";
}

}  // namespace

// Returns 0 only for a run with no game given up and no warning or error logged. A requested stop
// is not a failure in itself, once a sample has been taken.
int RunSoak(const RunnerOptions& options, std::ostream& out, const Platform::StopSignals& stop) {
    SoakLog log;
    // About twenty samples a run, but at least a minute apart: 3600 s gives one every 180 s, while
    // 600 s gives 60 and not 30.
    const double interval = std::max(60.0, options.soakSeconds / 20.0);  // seconds of game time between samples
    out << "soak: " << options.soakSeconds << " s of game time, a sample every " << std::fixed << std::setprecision(0)
        << interval << " s\n";
    std::vector<Sample> samples;
    double before = 0;  // game time of the games already over
    // Zero makes the first frame played take a sample, the starting point for the closing
    // comparison.
    double nextSample = 0;
    int finished = 0, gaveUp = 0;
    std::uint64_t seed = options.seed;
    while (before < options.soakSeconds && !stop.Requested()) {
        // Devices of its own for each game: the recording ones keep all they were asked.
        Platform::AudioRecordingDevice audio;
        // The devices and their scopes are declared before the game, so the game is destroyed
        // first, while they are still in place.
        Platform::ScopedAudioDevice audioScope(audio);
        Platform::HapticsRecordingDevice haptics;
        Platform::ScopedHapticsDevice hapticsScope(haptics);
        RunnerOptions one = options;
        // The seed goes up by one per game and is printed when a game fails, so that game can be
        // played again alone.
        one.seed = seed++;
        auto game = AutopilotGame::Start(one, std::make_unique<Platform::MemoryPreferenceStorage>());
        if (!game) {
            out << "soak stopped: game " << finished + gaveUp + 1 << " (seed " << one.seed << ") could not start\n";
            for (const std::string& line : log.kept) out << "  " << line << "\n";
            return 1;
        }
        // The time limit can cut off the last game, which then counts as neither finished nor
        // given up.
        while (game->Playing() && before + game->engine().clock().time() < options.soakSeconds && !stop.Requested()) {
            game->Frame();
            // With 400 s in earlier games and 25 s on this game's clock, now is 425.
            const double now = before + game->engine().clock().time();
            if (now >= nextSample) {
                samples.push_back(Take(*game, now, finished, log));
                Print(samples.back(), out);
                // Steps from the planned time and not from now, so lateness does not add up: at an
                // interval of 60, a sample taken at 60.01 is still followed by one due at 120.
                nextSample += interval;
            }
        }
        const Autopilot::Autopilot& pilot = game->autopilot();
        if (pilot.outcome() == Autopilot::Autopilot::Outcome::Finished) ++finished;
        if (pilot.outcome() == Autopilot::Autopilot::Outcome::GaveUp) {
            ++gaveUp;
            out << "  game " << finished + gaveUp << " (seed " << one.seed << "): " << pilot.failure() << "\n";
        }
        // Read while this game's engine still exists; the next game's samples and the outer loop's
        // limit build on the sum.
        before += game->engine().clock().time();
        game->session().SaveAtExit();  // a failure is logged, and the soak fails on logged errors
    }
    // Happens when no frame was played, as when a stop came before the first; front and back below
    // need at least one sample.
    if (samples.empty()) return 1;
    const Sample& first = samples.front();
    const Sample& last = samples.back();
    // Takes a pointer to member so that one lambda serves both memory figures. The range shows a
    // peak in mid-run that the first and last samples would hide.
    const auto range = [&samples](long Sample::*field) {
        const auto [low, high] = std::minmax_element(samples.begin(), samples.end(),
                                                     [field](const Sample& a, const Sample& b) { return a.*field < b.*field; });
        return Kilobytes((*low).*field) + ".." + Kilobytes((*high).*field);
    };
    // Relies on std::fixed still being set on the stream from the opening line: without it,
    // precision 0 would print 3600 as 4e+03.
    out << "soak done: " << finished << " games finished, " << gaveUp << " given up in " << std::setprecision(0)
        << before << " s of game time; rss " << Kilobytes(first.rssKb) << " first, " << Kilobytes(last.rssKb)
        << " last (" << range(&Sample::rssKb) << "); heap in use " << Kilobytes(first.heapKb) << " first, "
        << Kilobytes(last.heapKb) << " last (" << range(&Sample::heapKb) << "); warnings " << log.warnings
        << ", errors " << log.errors << StoppedText(stop) << "\n";
    for (const std::string& line : log.kept) out << "  " << line << "\n";
    return gaveUp == 0 && log.warnings == 0 && log.errors == 0 ? 0 : 1;
}

}  // namespace Quillfen::App
