#pragma once
// Runs the game with no window: a fixed frame time, scripted input, a summary and an optional
// dump of the final state. Also what the tests drive in-process.
#include <iosfwd>
#include <string>

#include "app/RunnerOptions.h"

namespace Platform {
class StopSignals;
}

namespace Quillfen::App {

// Returns the process exit code; the summary and the dump go to `out`.
int RunHeadless(const RunnerOptions& options, std::ostream& out);

// "; stopped by SIGTERM" for a run's summary line when a stop signal ended it, else "".
std::string StoppedText(const Platform::StopSignals& stop);

}  // namespace Quillfen::App
