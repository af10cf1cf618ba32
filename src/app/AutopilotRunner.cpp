/*
 * Plays whole games with no window and turns their outcome into text and an exit code.
 * RunAutopilot chooses the balance report before a soak, and a soak before a single game, and
 * hands the same StopSignals to whichever runs. The single game and the report share Play and read
 * the autopilot's outcome and stats once it returns. The report also folds each seed's stats into
 * summaries per mountain, which it prints after the last game.
 */
#include "app/AutopilotRunner.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "app/AutopilotGame.h"
#include "app/HeadlessRunner.h"
#include "app/SoakRun.h"
#include "backends/headless/AudioRecordingDevice.h"
#include "backends/headless/HapticsRecordingDevice.h"
#include "backends/posix/StopSignals.h"
#include "platform/base/Log.h"
#include "platform/store/MemoryPreferenceStorage.h"
#include "platform/store/PreferenceStore.h"

namespace Quillfen::App {
namespace {

using Autopilot::MountainRecord;
using Outcome = Autopilot::Autopilot::Outcome;

// Far beyond any world we ship; the autopilot's own patience ends a stuck game long before.
constexpr int KDefaultFrameBound = 4 * 3600 * 60;

// Names the scene in the printed lines; the game itself is started from the options.
std::string ScenePath(const RunnerOptions& options) {
    return options.scene.value_or(AssetDirectory(options) + "/scenes/world.json");
}

// A stream of its own keeps fixed and setprecision from sticking to the caller's output.
std::string Seconds(double s) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << s;
    return text.str();
}

// Plays until the autopilot is done, the frames run out or a stop signal comes.
void Play(AutopilotGame& game, int frameBound, const Platform::StopSignals& stop) {
    while (game.Playing() && game.frames() < frameBound && !stop.Requested()) game.Frame();
}

bool WriteScript(const std::string& path, const RecordedInput& input) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << WriteInputScript(input.events());
    // Closing flushes what is still buffered, so a write that fails only now also shows in the
    // test below, as does a file that never opened.
    file.close();
    if (file) return true;
    Platform::Log::Error(path + ": cannot write the recorded script");
    return false;
}

std::string Minutes(double s) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << s / 60 << " min";
    return text.str();
}

// Deaths by cause, the story markers met and the longest leg of one game, on one line.
std::string GameSummary(const Autopilot::PlayStats& stats) {
    std::string text = std::to_string(stats.deaths()) + " deaths (exhaustion " + std::to_string(stats.exhaustionDeaths()) +
                       ", monsters " + std::to_string(stats.monsterDeaths()) + "), story markers met " +
                       std::to_string(stats.storyMarkersMet()) + "/" + std::to_string(stats.storyMarkers());
    if (const MountainRecord* longest = stats.LongestLeg()) {
        // The leg begins at the lit mountain with the latest litAt still below that of the
        // longest: with lightings at 40, 90 and 150 and the longest leg ending at 150, the one at
        // 90 is named. Without an earlier one just the end of the leg is printed.
        const MountainRecord* from = nullptr;
        for (const MountainRecord& m : stats.mountains())
            if (m.lit && m.litAt < longest->litAt && (!from || m.litAt >= from->litAt)) from = &m;
        text += ", longest leg " + (from ? from->name + " -> " : std::string()) + longest->name + " " +
                Seconds(longest->timeToLight) + " s";
    }
    return text;
}

// The space belongs to the word, so none is left over when the style goes unnamed.
const char* StyleName(const RunnerOptions& options) { return options.newcomer ? "newcomer " : ""; }

void PrintMountains(const Autopilot::PlayStats& stats, std::ostream& out) {
    for (const MountainRecord& m : stats.mountains()) {
        out << "  mountain " << m.index << " " << m.name << " (needs " << m.need << "): ";
        if (m.litAtStart) {
            out << "lit at the start\n";
            continue;
        }
        // A negative lowestStamina means no value and prints as a dash.
        out << (m.lit ? "lit after " + Seconds(m.timeToLight) + " s" : "NOT LIT after " + Seconds(m.timeToLight) + " s")
            << ", " << m.lightCollected << " light collected, lowest stamina "
            << (m.lowestStamina < 0 ? std::string("-") : Seconds(m.lowestStamina)) << ", deaths "
            << m.exhaustionDeaths + m.monsterDeaths << " (exhaustion " << m.exhaustionDeaths << ", monsters "
            << m.monsterDeaths << ")\n";
    }
}

// Returns 0 when the game is finished or a stop signal cut it short, and 1 when it could not
// start, gave up, ran out of frames, or failed to write its script or its save. Once the game has
// started, a failure sets exitCode instead of returning, so the script, the state dump and the
// exit save still get their turn.
int RunOneGame(const RunnerOptions& options, std::ostream& out, const Platform::StopSignals& stop) {
    auto game = AutopilotGame::Start(options, FileStorage(options));
    if (!game) return 1;
    // framesGiven decides, not the number: a given count of 0 plays no frame.
    Play(*game, options.framesGiven ? options.frames : KDefaultFrameBound, stop);

    const Autopilot::Autopilot& pilot = game->autopilot();
    const double time = game->engine().clock().time();
    int exitCode = 0;
    switch (pilot.outcome()) {
        case Outcome::Finished:
            out << StyleName(options) << "autopilot finished the game in " << Seconds(time) << " s of game time ("
                << game->frames() << " frames) on " << ScenePath(options) << ", seed " << options.seed << ", "
                << GameSummary(pilot.stats()) << "\n";
            break;
        case Outcome::GaveUp:
            Platform::Log::Error("autopilot: " + pilot.failure());
            out << StyleName(options) << "autopilot gave up after " << Seconds(time) << " s of game time: "
                << pilot.failure() << "; " << GameSummary(pilot.stats()) << "\n";
            exitCode = 1;
            break;
        case Outcome::Playing:
            // Frames that run out before the end are a game not finished, as in the balance report;
            // only a stop signal ends a run early on purpose.
            if (!stop.Requested()) {
                Platform::Log::Error("autopilot: still playing after " + Seconds(time) + " s of game time" +
                                     (options.framesGiven ? ", when its " + std::to_string(options.frames) + " frames ran out" : ""));
                exitCode = 1;
            }
            out << "ran " << game->frames() << " frames (" << std::fixed << std::setprecision(2) << time
                << " s of game time) with the autopilot on " << ScenePath(options) << ", seed " << options.seed
                << StoppedText(stop);
            if (!stop.Requested()) out << ": the game is not finished, " << GameSummary(pilot.stats());
            out << "\n";
            break;
    }
    // A game still in play when the signal came gets no mountain list; one that had already
    // finished or given up does, signal or not.
    if (pilot.outcome() != Outcome::Playing || !stop.Requested()) PrintMountains(pilot.stats(), out);
    if (options.recordScript && !WriteScript(*options.recordScript, game->input())) exitCode = 1;
    if (options.dumpState) out << game->session().DumpState().dump() << "\n";
    if (!game->session().SaveAtExit()) exitCode = 1;
    return exitCode;
}

// ---- Balance report -------------------------------------------------------------------------

struct MountainSummary {
    // AddRun matches the records of different runs by this number.
    int index = -1;
    std::string name;
    int need = 0;
    bool litAtStart = false;
    int litRuns = 0;
    // Times of the runs that lit the mountain, so the mean divides by litRuns.
    double timeSum = 0, timeMax = 0;
    // Light from lit and unlit runs alike, so its mean divides by both together.
    int lightSum = 0;
    // Stays at -1 until a run brings a value of 0 or more.
    float lowestStamina = -1;
    int exhaustion = 0, monster = 0;
    std::vector<std::uint64_t> unlitSeeds;
};

// Folds one game's records into the summaries. A mountain not seen before is appended with the
// name, need and litAtStart of that run, which later runs leave as they are, and the report prints
// in this order of first appearance.
void AddRun(std::vector<MountainSummary>& summaries, const Autopilot::PlayStats& stats, std::uint64_t seed) {
    for (const MountainRecord& m : stats.mountains()) {
        auto it = std::find_if(summaries.begin(), summaries.end(), [&](const MountainSummary& s) { return s.index == m.index; });
        if (it == summaries.end()) {
            MountainSummary fresh;
            fresh.index = m.index;
            fresh.name = m.name;
            fresh.need = m.need;
            fresh.litAtStart = m.litAtStart;
            summaries.push_back(std::move(fresh));
            // push_back may move the vector's storage and invalidates the end iterator, so it is
            // taken afresh.
            it = summaries.end() - 1;
        }
        MountainSummary& s = *it;
        if (m.lit) {
            ++s.litRuns;
            s.timeSum += m.timeToLight;
            s.timeMax = std::max(s.timeMax, m.timeToLight);
        } else {
            s.unlitSeeds.push_back(seed);
        }
        s.lightSum += m.lightCollected;
        // The first real value must replace the -1, which std::min alone would keep: runs with -1,
        // 0.6 and 0.4 end at 0.4.
        if (m.lowestStamina >= 0)
            s.lowestStamina = s.lowestStamina < 0 ? m.lowestStamina : std::min(s.lowestStamina, m.lowestStamina);
        s.exhaustion += m.exhaustionDeaths;
        s.monster += m.monsterDeaths;
    }
}

// Plays the seeds in turn and prints a line for each as it ends, then the figures per mountain and
// the totals. A game that cannot start ends the whole report with 1, before any totals.
int RunReport(const RunnerOptions& options, std::ostream& out, const Platform::StopSignals& stop) {
    std::vector<MountainSummary> summaries;
    int finished = 0;
    double totalSum = 0, totalMax = 0;
    std::vector<double> times;
    int exhaustion = 0, monsters = 0, mostDeaths = 0, fewestMarkers = -1, markers = 0;
    double longestLeg = 0;
    std::string longestLegAt;
    // Both ends of the range are shown: seed 7 with 3 runs reads 7..9.
    out << StyleName(options) << "balance over " << options.runs << " seeds (" << options.seed << ".." << options.seed + static_cast<std::uint64_t>(options.runs) - 1
        << ") on " << ScenePath(options) << ", each from a new save\n";
    int played = 0;
    bool cut = false;
    for (; played < options.runs && !stop.Requested(); ++played) {
        const std::uint64_t seed = options.seed + static_cast<std::uint64_t>(played);
        Platform::AudioRecordingDevice audio;  // each run hears and feels on its own
        Platform::ScopedAudioDevice audioScope(audio);
        Platform::HapticsRecordingDevice haptics;
        Platform::ScopedHapticsDevice hapticsScope(haptics);
        RunnerOptions one = options;
        one.seed = seed;
        // Declared after the device scopes, so the game is destroyed while its recording devices
        // are still in place. The new memory storage is what gives each seed its new save.
        auto game = AutopilotGame::Start(one, std::make_unique<Platform::MemoryPreferenceStorage>());
        if (!game) return 1;
        Play(*game, options.framesGiven ? options.frames : KDefaultFrameBound, stop);
        const Autopilot::Autopilot& pilot = game->autopilot();
        // The loop still counts a cut game in played. If the signal comes in the third game after
        // two finished ones, played is 3, finished is 2 and cut makes up the difference, so the
        // report returns 0.
        cut = stop.Requested() && pilot.outcome() == Outcome::Playing;
        const double time = game->engine().clock().time();
        out << "  seed " << seed << ": ";
        if (pilot.outcome() == Outcome::Finished) {
            ++finished;
            totalSum += time;
            totalMax = std::max(totalMax, time);
            times.push_back(time);
            out << "finished in " << Seconds(time) << " s (" << Minutes(time) << "), " << GameSummary(pilot.stats())
                << "\n";
        } else {
            out << (pilot.outcome() == Outcome::GaveUp ? pilot.failure() : "still playing") << " (at "
                << Seconds(time) << " s); " << GameSummary(pilot.stats()) << "\n";
        }
        AddRun(summaries, pilot.stats(), seed);
        const Autopilot::PlayStats& stats = pilot.stats();
        exhaustion += stats.exhaustionDeaths();
        monsters += stats.monsterDeaths();
        mostDeaths = std::max(mostDeaths, stats.deaths());
        markers = stats.storyMarkers();
        // -1 means no run counted yet; std::min alone would never let go of it.
        fewestMarkers = fewestMarkers < 0 ? stats.storyMarkersMet() : std::min(fewestMarkers, stats.storyMarkersMet());
        // The comparison is strict, so on equal times the earlier seed keeps the place.
        if (const MountainRecord* leg = stats.LongestLeg(); leg && leg->timeToLight > longestLeg) {
            longestLeg = leg->timeToLight;
            longestLegAt = leg->name + " on seed " + std::to_string(seed);
        }
    }
    out << "per mountain (time to light from the previous lighting; light collected on the way):\n";
    for (const MountainSummary& s : summaries) {
        out << "  " << s.index << " " << s.name << ", needs " << s.need << ": ";
        if (s.litAtStart) {
            out << "lit at the start\n";
            continue;
        }
        // A summary exists only once AddRun has counted a run as lit or unlit, so runs is at least
        // 1 and the light mean below can divide by it.
        const int runs = static_cast<int>(static_cast<std::size_t>(s.litRuns) + s.unlitSeeds.size());
        out << "lit in " << s.litRuns << "/" << runs;
        if (s.litRuns > 0)
            out << ", time mean " << Seconds(s.timeSum / s.litRuns) << " s max " << Seconds(s.timeMax) << " s";
        out << ", light mean " << Seconds(static_cast<double>(s.lightSum) / runs) << ", lowest stamina "
            << (s.lowestStamina < 0 ? std::string("-") : Seconds(s.lowestStamina)) << ", deaths: exhaustion "
            << s.exhaustion << ", monsters " << s.monster;
        if (!s.unlitSeeds.empty()) {
            out << "; CANNOT BE LIT on seeds";
            for (std::uint64_t seed : s.unlitSeeds) out << " " << seed;
        }
        out << "\n";
    }
    out << "total: finished " << finished << "/" << played;
    if (finished > 0) out << ", time mean " << Seconds(totalSum / finished) << " s max " << Seconds(totalMax) << " s";
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        // Relies on the sort above. An even count takes the mean of the two middle times: 600,
        // 700, 900 and 1000 give 800.
        const std::size_t n = times.size();
        const double median = n % 2 ? times[n / 2] : 0.5 * (times[n / 2 - 1] + times[n / 2]);
        out << ", median " << Seconds(median) << " s (" << Minutes(median) << "), longest " << Minutes(totalMax);
    }
    // Only a stop signal leaves seeds unplayed here, as a failed start has already returned; the
    // line then reads like "finished 2/3 of 10 seeds".
    if (played < options.runs) out << " of " << options.runs << " seeds" << StoppedText(stop);
    out << "\n";
    // With no game played fewestMarkers would still be -1, so the line is left out.
    if (played > 0) {
        out << "deaths: exhaustion " << exhaustion << ", monsters " << monsters << ", most in one game " << mostDeaths
            << "; story markers met: fewest " << fewestMarkers << "/" << markers;
        if (!longestLegAt.empty()) out << "; longest leg " << Seconds(longestLeg) << " s (" << longestLegAt << ")";
        out << "\n";
    }
    // The last game a signal cut short is no failure of the balance.
    return finished + (cut ? 1 : 0) == played ? 0 : 1;
}

}  // namespace

int RunAutopilot(const RunnerOptions& options, std::ostream& out) {
    const Platform::StopSignals stop;
    if (options.report) return RunReport(options, out, stop);
    // Both branches return before the devices below exist; the report sets up its own for each
    // seed.
    if (options.soakSeconds > 0) return RunSoak(options, out, stop);
    // No sound card and no phone here: what the game plays and vibrates is only written down.
    Platform::AudioRecordingDevice audio;
    // Each scope is declared after its device and so ends before the device is destroyed.
    Platform::ScopedAudioDevice audioScope(audio);
    Platform::HapticsRecordingDevice haptics;
    Platform::ScopedHapticsDevice hapticsScope(haptics);
    return RunOneGame(options, out, stop);
}

}  // namespace Quillfen::App
