#pragma once
// Command-line flags of the game. The headless forms are how bugs get reproduced, so they stay
// stable: duskcrow --headless --frames N [--seed S] [--data-dir DIR] [--scene FILE]
//                  [--script FILE] [--dump-state]
//                  [--autopilot [newcomer] [--record-script FILE] [--report [--runs N]] [--soak SECONDS]]
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quillfen::App {

struct RunnerOptions {
    bool headless = false;
    bool help = false;
    bool dumpState = false;
    int frames = 600;
    std::uint64_t seed = 1;
    std::optional<std::string> dataDir;
    std::optional<std::string> scene;
    std::optional<std::string> script;
    std::optional<std::string> assetDir;
    bool framesGiven = false;
    // The game played by the autopilot (AutopilotRunner.h).
    bool autopilot = false;
    bool newcomer = false;  // it plays as a first-time player, from what the screen shows
    bool report = false;  // a balance report over `runs` seeds from `seed` on
    int runs = 10;
    std::optional<std::string> recordScript;
    int soakSeconds = 0;  // whole seconds of game time of a soak; 0 for none
    // The device asks for less motion (the page's prefers-reduced-motion); no flag sets it.
    bool prefersReducedMotion = false;
    // Not a flag: false makes what is only seen work off screen too (the tests compare both).
    bool skipUnseenWork = true;
    // The device's languages, as EngineSettings::deviceLanguages; the window's come from the
    // locale, the page's from the browser, and the headless runner knows none.
    std::string deviceLanguages;
    // Not a flag: the phone page's list of files that arrive after the start, as JSON
    // [{"path": "Audio/music_home.ogg"}, {"path": "Story/ending_1.png", "width": 480, "height": 320}].
    std::optional<std::string> awaitedFiles;
};

struct ParsedOptions {
    RunnerOptions options;
    std::string error;  // empty when the command line was understood
};

ParsedOptions ParseOptions(const std::vector<std::string>& arguments);
const char* UsageText();

}  // namespace Quillfen::App
