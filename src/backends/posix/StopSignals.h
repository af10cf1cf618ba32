#pragma once
// SIGTERM and SIGINT as a request to stop: while one of these lives, the signals set a flag that
// a run's loop looks at between frames, so it can save, print its summary and exit as usual.
// A second signal while the first is being handled ends the process at once, as the signal would.
#include <optional>
#include <string>

namespace Platform {

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    bool Requested() const;
    // "SIGTERM" or "SIGINT" once one came; nothing before.
    std::optional<std::string> Which() const;
};

}  // namespace Platform
