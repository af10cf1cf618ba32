#pragma once
// The game's log in the browser's console, each line at its own level: info lines through
// console.info, warnings through console.warn and errors through console.error. The lines that
// come again and again in play (every read of the saved progress) stay out of a player's console.
#include "platform/base/Log.h"

namespace Platform::Web {

class ConsoleLogSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
    void WriteDetail(std::string_view) override {}
};

}  // namespace Platform::Web
