#pragma once
// The game's log: info, warning and error lines. Lines go to the sink of the running engine, or to
// stderr when no engine runs. Tests capture lines with LogCapture.
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel { Info, Warning, Error };

const char* LevelName(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
    // An info line that comes again and again in play (every read of the saved progress): a sink
    // for a player's eyes may leave it out.
    virtual void WriteDetail(std::string_view text) { Write(LogLevel::Info, text); }
};

// Writes "[info] text" lines to stderr.
class StderrLogSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);
    static void Detail(std::string_view text);  // an info line too frequent for a player's console

    // The sink that receives lines; nullptr restores stderr. The engine installs its own.
    static LogSink* SetSink(LogSink* sink);
};

struct LogLine {
    LogLevel level;
    std::string text;
};

// Collects every line written while it lives; restores the previous sink on destruction.
class LogCapture final : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view text) override;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    LogSink* previous_ = nullptr;
};

}  // namespace Platform
