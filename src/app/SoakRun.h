#pragma once
// A long run for leaks and drift: the autopilot plays the game to the ending and home, a new
// save starts, and again, for a given stretch of game time. At intervals it prints the resident
// memory, the live scene objects, the light point pool, the listeners on the crow's observable
// values and the warnings and errors logged so far; at the end the first and last figures.
#include <iosfwd>

#include "app/RunnerOptions.h"

namespace Platform {
class StopSignals;
}

namespace Quillfen::App {

// 0 when every game came to its end (or the last to a stop signal) and nothing was logged
// above info. A stop signal ends the soak after the game it cuts short, with the summary.
int RunSoak(const RunnerOptions& options, std::ostream& out, const Platform::StopSignals& stop);

}  // namespace Quillfen::App
