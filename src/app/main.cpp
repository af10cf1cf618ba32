/*
 * Parses the command line in two stages and picks the runner. The window's own flags are taken out
 * first, and what remains goes to the shared parser. Where the build has a window, it is tried
 * unless headless or a batch run was asked for, and a missing display falls back to the headless
 * runner unless a picture was wanted. Bad usage exits with 2; otherwise the exit code comes from
 * the runner.
 */
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/RunnerOptions.h"
#if DUSKCROW_HAS_WINDOW
#include "app/WindowRunner.h"
#endif

namespace {

#if DUSKCROW_HAS_WINDOW
// The window's language follows the locale that the C library takes messages from: LC_ALL, then
// LC_MESSAGES, then LANG. The headless runner stays with none, so its runs do not depend on it.
std::string LocaleLanguage() {
    // An empty variable counts as unset and the search goes on: with LC_ALL empty and
    // LANG=de_DE.UTF-8 the result is de_DE.UTF-8, passed on whole with its encoding suffix.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "";
}
#endif

// Flags of the window, taken out before the shared ones are parsed.
struct WindowFlags {
    std::string screenshot;
    bool benchRender = false;
    bool framesGiven = false;
    int width = 1280;  // window points
    int height = 720;
    std::string error;
};

// Replaces `arguments` with what it did not consume, in the original order. On an error it returns
// early and leaves them untouched, so the caller must check `error` before parsing further.
WindowFlags TakeWindowFlags(std::vector<std::string>& arguments) {
    WindowFlags flags;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (flag == "--screenshot") {
            if (i + 1 >= arguments.size()) {
                flags.error = "--screenshot needs a file";
                return flags;
            }
            flags.screenshot = arguments[++i];
        } else if (flag == "--bench-render") {
            flags.benchRender = true;
        } else if (flag == "--window-size") {
            // Catches trailing text: 390x844 converts two values and passes, 390x844px converts a
            // third into `tail` and is refused, and 390 alone converts only one. The bounds test
            // comes first, so a missing value is never read.
            char tail = 0;
            if (i + 1 >= arguments.size() ||
                std::sscanf(arguments[i + 1].c_str(), "%dx%d%c", &flags.width, &flags.height, &tail) != 2 ||
                flags.width < 64 || flags.height < 64 || flags.width > 8192 || flags.height > 8192) {
                flags.error = "--window-size needs WIDTHxHEIGHT in points (64 to 8192 each), such as 390x844";
                return flags;
            }
            ++i;
        } else {
            // Only noted here; the flag and its number stay in the list, because the shared parser
            // reads the count.
            if (flag == "--frames") flags.framesGiven = true;
            rest.push_back(flag);
        }
    }
    arguments = std::move(rest);
    return flags;
}

const char* KWindowUsage =
    "Window (desktop builds):\n"
    "  without --headless   the game opens a window when a display is available, and runs\n"
    "                       headless with a one-line note when there is none; it runs until\n"
    "                       closed unless --frames is given\n"
    "  --screenshot FILE    render --frames N frames of 1/60 s (with --script if given) and\n"
    "                       write the last one to FILE as a PNG\n"
    "  --window-size WxH    the window's size in points (default 1280x720); 390x844 is a phone\n"
    "  --bench-render       render --frames N frames of 1/60 s at 1280x720 as fast as possible\n"
    "                       and print the median render time and the draw calls per frame\n"
    "  In the window: a finger or the left mouse button on the left half is the joystick;\n"
    "  arrow keys or WASD steer too; Escape quits.\n"
    "  --autopilot          the game plays itself in the window until a finger, the mouse or a\n"
    "                       direction key takes the controls back (--report, --soak and\n"
    "                       --record-script run headless)\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace Quillfen::App;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // Has to run before ParseOptions, which is then given only the arguments left over.
    const WindowFlags window = TakeWindowFlags(arguments);
    if (!window.error.empty()) {
        std::cerr << "duskcrow: " << window.error << "\n";
        return 2;
    }
    const ParsedOptions parsed = ParseOptions(arguments);
    if (!parsed.error.empty()) {
        std::cerr << "duskcrow: " << parsed.error << "\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << UsageText() << KWindowUsage;
        return 0;
    }
    const bool wantsPicture = !window.screenshot.empty() || window.benchRender;
    if (wantsPicture && parsed.options.headless) {
        std::cerr << "duskcrow: --screenshot and --bench-render draw in a window; drop --headless\n";
        return 2;
    }
#if DUSKCROW_HAS_WINDOW
    // Reports, soaks and recordings are batch runs; the window shows the autopilot as a demo.
    const RunnerOptions& o = parsed.options;
    // Report, soak and recording make a batch run only together with the autopilot.
    const bool batch = o.autopilot && (o.report || o.soakSeconds > 0 || o.recordScript);
    if (!o.headless && !batch) {
        WindowOptions options;
        options.runner = parsed.options;
        // Set on the window's copy only, so the headless fallback below still runs without a
        // device language.
        options.runner.deviceLanguages = LocaleLanguage();
        options.framesGiven = window.framesGiven;
        options.benchRender = window.benchRender;
        options.width = window.width;
        options.height = window.height;
        if (!window.screenshot.empty()) options.screenshot = window.screenshot;
        int exitCode = 0;
        std::string reason;
        // Ran covers failures after the window opened too, and then the exit code tells; only
        // NoDisplay goes on to the lines below.
        if (RunWindowed(options, std::cout, exitCode, reason) == WindowOutcome::Ran) return exitCode;
        // A headless run cannot produce the picture or the render timings, so this ends with 1
        // instead of falling back.
        if (wantsPicture) {
            std::cerr << "duskcrow: no display to draw on (" << reason << "); try it under xvfb-run -a\n";
            return 1;
        }
        std::cerr << "duskcrow: no display (" << reason << "), running headless instead\n";
    }
#else
    // Without window support a picture request is refused up front, while plain runs go straight
    // to the headless runner.
    if (wantsPicture) {
        std::cerr << "duskcrow: this build has no window\n";
        return 2;
    }
#endif
    // Reached by headless and batch runs, by builds without a window, and after a window found no
    // display.
    return RunHeadless(parsed.options, std::cout);
}
