// What the whole-game benchmarks share: a quiet log, a thread's CPU clock and percentiles of
// frame times.
#pragma once

#include <algorithm>
#include <ctime>
#include <string_view>
#include <vector>

#include "platform/base/Log.h"

namespace Bench {

// Drops every line: what the game allocates to say something is counted, not what a sink keeps.
class DiscardLog final : public Platform::LogSink {
public:
    DiscardLog() : previous_(Platform::Log::SetSink(this)) {}
    ~DiscardLog() override { Platform::Log::SetSink(previous_); }
    DiscardLog(const DiscardLog&) = delete;
    DiscardLog& operator=(const DiscardLog&) = delete;
    void Write(Platform::LogLevel, std::string_view) override {}

private:
    Platform::LogSink* previous_;
};

// This thread's CPU time: a frame's own cost, without the time other processes on a shared machine
// took the core away.
inline double ThreadCpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

inline double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(values.size())))];
}

}  // namespace Bench
