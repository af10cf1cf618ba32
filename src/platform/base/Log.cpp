/*
 * Sends log lines through one shared sink pointer that is never null: it starts at the stderr
 * sink, and SetSink turns null back into that. LogCapture installs itself when built and puts the
 * earlier sink back when destroyed, so nested captures must end in reverse order.
 */
#include "platform/base/Log.h"

#include <cstdio>

#include "platform/base/LogExcerpt.h"

namespace Platform {
namespace {
StderrLogSink stderrSink;
LogSink* currentSink = &stderrSink;
// Whatever a line quotes, it cannot flood the log: a line past this keeps its start and length.
constexpr std::size_t KMostLineBytes = 4096;
}  // namespace

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

// The precision bounds the read, since a view need not end in a zero byte.
void StderrLogSink::Write(LogLevel level, std::string_view text) {
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

void Log::Write(LogLevel level, std::string_view text) {
    // Exactly 4096 bytes pass whole; 5000 bytes become at most the first 4096 plus "… (5000
    // bytes)", so the result can slightly exceed the limit.
    if (text.size() <= KMostLineBytes) return currentSink->Write(level, text);
    currentSink->Write(level, LogExcerpt(text, KMostLineBytes));
}

void Log::Detail(std::string_view text) {
    if (text.size() <= KMostLineBytes) return currentSink->WriteDetail(text);
    currentSink->WriteDetail(LogExcerpt(text, KMostLineBytes));
}

LogSink* Log::SetSink(LogSink* sink) {
    LogSink* previous = currentSink;
    currentSink = sink ? sink : &stderrSink;
    return previous;
}

LogCapture::LogCapture() { previous_ = Log::SetSink(this); }
LogCapture::~LogCapture() { Log::SetSink(previous_); }

// Copies the text, as the view may not outlive the call.
void LogCapture::Write(LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); }

bool LogCapture::Contains(std::string_view text) const {
    for (const LogLine& line : lines_)
        if (line.text == text) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const LogLine& line : lines_)
        if (line.level == level && line.text == text) return true;
    return false;
}

}  // namespace Platform
