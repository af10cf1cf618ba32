#include "backends/web/ConsoleLogSink.h"

#include <emscripten.h>

namespace Platform::Web {
namespace {

// clang-format off
EM_JS(void, ConsoleLine, (int kind, const char* text, int size), {
    var line = UTF8ToString(text, size);
    if (kind === 2) console.error(line);
    else if (kind === 1) console.warn(line);
    else console.info(line);
});
// clang-format on

int KindOf(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return 0;
        case LogLevel::Warning: return 1;
        case LogLevel::Error: return 2;
    }
    return 0;
}

}  // namespace

void ConsoleLogSink::Write(LogLevel level, std::string_view text) {
    ConsoleLine(KindOf(level), text.data(), static_cast<int>(text.size()));
}

}  // namespace Platform::Web
