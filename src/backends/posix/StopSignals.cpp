/*
 * Routes SIGTERM and SIGINT to one handler that records the first in a process-wide flag, which
 * Requested and Which poll; destruction restores the earlier handlers.
 */
#include "backends/posix/StopSignals.h"

#include <csignal>

namespace Platform {
namespace {

volatile std::sig_atomic_t received = 0;
struct sigaction previousTerm {}, previousInt {};

extern "C" void OnStopSignal(int signal) {
    if (received != 0) {
        // Asked twice: the loop is stuck somewhere, so do what the signal does by default.
        std::signal(signal, SIG_DFL);
        // A signal is blocked while its own handler runs, so the default action strikes once this
        // returns.
        std::raise(signal);
        return;
    }
    received = signal;
}

}  // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers go in, so a signal during setup is kept.
    received = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &previousTerm);
    sigaction(SIGINT, &action, &previousInt);
}

StopSignals::~StopSignals() {
    sigaction(SIGTERM, &previousTerm, nullptr);
    sigaction(SIGINT, &previousInt, nullptr);
}

bool StopSignals::Requested() const { return received != 0; }

std::optional<std::string> StopSignals::Which() const {
    if (received == SIGTERM) return "SIGTERM";
    if (received == SIGINT) return "SIGINT";
    return std::nullopt;
}

}  // namespace Platform
