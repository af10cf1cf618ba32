/*
 * Turns the command line into a RunnerOptions and holds the usage text. ParseOptions walks the
 * arguments once from left to right and writes each flag straight into the options; a flag with a
 * value uses up the next argument too. The first mistake ends the walk, leaving its message in the
 * error and the options only partly filled, so callers must look at the error first. Rules between
 * flags are checked after the walk, which lets the flags come in any order.
 */
#include "app/RunnerOptions.h"

#include <charconv>

namespace Quillfen::App {
namespace {

// True only when the whole text is one number that fits the type. "12x" stops before the end, an
// empty text holds no number and too large a value is out of range. std::from_chars takes no
// leading space or plus sign, and no minus for an unsigned type, so a seed of "-1" is refused. On
// "12x" it has already written 12 to out, so out means nothing after false.
template <class Number>
bool ParseNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The autopilot's flags make sense only with it, and it plays alone.
std::string CheckAutopilotFlags(const RunnerOptions& o) {
    // A positive soakSeconds stands for --soak having been given, since the parser refuses values
    // below 1 and the default is 0.
    if (!o.autopilot) {
        if (o.report || o.recordScript || o.soakSeconds > 0)
            return "--report, --record-script and --soak go with --autopilot";
        return {};
    }
    if (o.script) return "--autopilot plays by itself; drop --script";
    if (o.report && o.soakSeconds > 0) return "--report and --soak are separate runs; give one";
    return {};
}

}  // namespace

// The defaults named here (600 frames, seed 1, 10 runs) are written by hand and must change
// together with the initializers in RunnerOptions.
const char* UsageText() {
    return "usage: duskcrow [flags]\n"
           "  --headless          run without a window (the default when there is no display)\n"
           "  --frames N          frames of 1/60 s to run (default 600)\n"
           "  --seed S            seed of the game's random numbers (default 1)\n"
           "  --data-dir DIR      where saved progress lives (default $XDG_DATA_HOME/duskcrow)\n"
           "  --scene FILE        scene to load (default assets/scenes/world.json)\n"
           "  --assets DIR        asset folder (default: assets/ beside the program, else in the\n"
           "                      working folder)\n"
           "  --script FILE       timed input events, a JSON array such as\n"
           "                      [{\"t\": 0.5, \"joystick\": \"press\"}, {\"t\": 0.5, \"joystick\": [0, 1]},\n"
           "                       {\"t\": 3.0, \"joystick\": \"release\"}]\n"
           "                      also {\"t\": 1, \"do\": \"StartPlay\"}, {\"t\": 2, \"tap\": \"path/to/ui/object\"}\n"
           "                      and {\"t\": 2, \"tap\": [x, y]} (screen pixels, y up)\n"
           "  --dump-state        print the final state as one JSON line after the summary\n"
           "  --autopilot         the game plays itself with the joystick and taps, from the save it\n"
           "                      finds to the ending and home (or --frames frames); a mountain it\n"
           "                      cannot light ends the run with an error naming it\n"
           "  --autopilot newcomer  the same as a first-time player: it knows only what the screen\n"
           "                      shows, follows the direction marker and turns home when tired\n"
           "  --record-script FILE  with --autopilot: write what it did as a --script file\n"
           "  --report            with --autopilot: play --runs N seeds (default 10) from --seed on,\n"
           "                      each from a new save, and print the balance per mountain, the deaths\n"
           "                      by cause, the story markers met and the longest leg\n"
           "  --soak SECONDS      with --autopilot: play game after game from new saves for that much\n"
           "                      game time and print memory, objects, pools, listeners and log counts\n"
           "  --help              this text\n"
           "Log lines go to stderr as [info] / [warning] / [error] text.\n";
}

// The first element is already read as a flag, so the program's own name must not be among the
// arguments. A flag given twice keeps its last value.
ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    RunnerOptions& o = parsed.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Moves i onto the value, so the loop's own step then goes past it, while flag stays bound
        // to the flag itself for the messages. The next argument is taken whatever it looks like:
        // in "--seed --headless" the seed gets "--headless" and fails as a number. Null means the
        // error is already set and the caller only has to return.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= arguments.size()) {
                parsed.error = flag + " needs a value";
                return nullptr;
            }
            return &arguments[++i];
        };
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--help" || flag == "-h") {
            // The walk goes on, so "--help --bogus" comes back with both help and an error set.
            o.help = true;
        } else if (flag == "--dump-state") {
            o.dumpState = true;
        } else if (flag == "--autopilot") {
            o.autopilot = true;
            // The mode word is optional, so it is only peeked at: anything but exactly "newcomer"
            // stays in place for the next turn of the loop, as --report does in "--autopilot
            // --report".
            if (i + 1 < arguments.size() && arguments[i + 1] == "newcomer") {
                o.newcomer = true;
                ++i;
            }
        } else if (flag == "--report") {
            o.report = true;
        } else if (flag == "--runs") {
            const std::string* v = value();
            if (!v) return parsed;
            if (!ParseNumber(*v, o.runs) || o.runs < 1) {
                parsed.error = "--runs needs a whole number of at least 1, got '" + *v + "'";
                return parsed;
            }
        } else if (flag == "--soak") {
            const std::string* v = value();
            if (!v) return parsed;
            // Zero means no soak in the options, so "--soak 0" is an error here and not a quiet
            // ordinary run.
            if (!ParseNumber(*v, o.soakSeconds) || o.soakSeconds < 1) {
                parsed.error = "--soak needs the whole seconds of game time to play, got '" + *v + "'";
                return parsed;
            }
        } else if (flag == "--frames") {
            const std::string* v = value();
            if (!v) return parsed;
            // Zero frames is accepted; only negative counts are refused.
            if (!ParseNumber(*v, o.frames) || o.frames < 0) {
                parsed.error = "--frames needs a whole number of frames, got '" + *v + "'";
                return parsed;
            }
            // Tells an explicit "--frames 600" from the default of 600.
            o.framesGiven = true;
        } else if (flag == "--seed") {
            const std::string* v = value();
            if (!v) return parsed;
            if (!ParseNumber(*v, o.seed)) {
                parsed.error = "--seed needs a whole number, got '" + *v + "'";
                return parsed;
            }
        } else if (flag == "--data-dir" || flag == "--scene" || flag == "--script" || flag == "--assets" ||
                   flag == "--record-script") {
            const std::string* v = value();
            if (!v) return parsed;
            // Binds to the option itself, so the assignment below fills the chosen one. The last
            // arm catches whatever is left: a flag added to the condition above without an arm
            // here would overwrite recordScript.
            auto& slot = flag == "--data-dir" ? o.dataDir
                         : flag == "--scene"  ? o.scene
                         : flag == "--script" ? o.script
                         : flag == "--assets" ? o.assetDir
                                              : o.recordScript;
            // An empty path would quietly mean the current folder.
            if (v->empty()) {
                parsed.error = flag + " needs a path, got an empty one";
                return parsed;
            }
            slot = *v;
        } else {
            parsed.error = "unknown flag '" + flag + "' (see --help)";
            return parsed;
        }
    }
    // Has to wait for the whole line: in "--report --autopilot" the first flag would look wrong if
    // it were checked when met.
    if (parsed.error.empty()) parsed.error = CheckAutopilotFlags(o);
    return parsed;
}

}  // namespace Quillfen::App
