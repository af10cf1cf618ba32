/*
 * Copies the malloc'd text before freeing it; an empty string still counts as text.
 */
#include "backends/web/Browser.h"

#include <cstdlib>

namespace Platform::Web {

std::optional<std::string> TakeText(char* text) {
    if (!text) return std::nullopt;
    std::string out = text;
    std::free(text);
    return out;
}

}  // namespace Platform::Web
