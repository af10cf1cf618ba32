/*
 * Sends each log line to the console function of its own level, with its length beside the pointer
 * because a string_view need not end in a zero byte.
 */
#include "backends/web/ConsoleLogSink.h"

#include "backends/web/Browser.h"

namespace Platform::Web {

void ConsoleLogSink::Write(LogLevel level, std::string_view text) {
    const int size = static_cast<int>(text.size());
    switch (level) {
        case LogLevel::Info: duskcrow_browser_console_info(text.data(), size); break;
        case LogLevel::Warning: duskcrow_browser_console_warn(text.data(), size); break;
        case LogLevel::Error: duskcrow_browser_console_error(text.data(), size); break;
    }
}

}  // namespace Platform::Web
