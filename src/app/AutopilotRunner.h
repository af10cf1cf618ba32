#pragma once
// The headless runner with the autopilot playing: one game (--autopilot, optionally recorded
// as a script), a balance report over seeds (--report) or a soak of game after game (--soak).
#include <iosfwd>

#include "app/RunnerOptions.h"

namespace Quillfen::App {

// Returns the process exit code: 0 when every game played came to its end (or to --frames).
int RunAutopilot(const RunnerOptions& options, std::ostream& out);

}  // namespace Quillfen::App
