/*
 * Shortens long text for log lines, sharing one cut rule so that the forms end at the same place
 * for the same limit.
 */
#include "platform/base/LogExcerpt.h"

#include "platform/base/InlineText.h"

namespace Platform {
namespace {

// Where the excerpt ends: at most `most` bytes in, never inside a UTF-8 character.
std::size_t ExcerptEnd(std::string_view text, std::size_t most = KLogExcerptBytes) {
    // Needs text longer than `most`, since text[end] is read. Continuation bytes look like
    // 10xxxxxx: if a three-byte character starts at 255 and the limit is 256, end steps back to
    // 255 and drops it whole.
    std::size_t end = most;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return end;
}

std::string LengthNote(std::size_t size) { return " (" + std::to_string(size) + " bytes)"; }

}  // namespace

std::string LogExcerpt(std::string_view text, std::size_t most) {
    if (text.size() <= most) return std::string(text);
    return std::string(text.substr(0, ExcerptEnd(text, most))) + "…" + LengthNote(text.size());
}

std::string LogQuoted(std::string_view text) {
    if (text.size() <= KLogExcerptBytes) return "'" + std::string(text) + "'";
    return "'" + std::string(text.substr(0, ExcerptEnd(text))) + "…'" + LengthNote(text.size());
}

void AppendLogExcerpt(InlineText& out, std::string_view text) {
    if (text.size() <= KLogExcerptBytes) {
        out << text;
        return;
    }
    // Streams the pieces directly, avoiding LengthNote's temporary string; keep both wordings
    // alike.
    out << text.substr(0, ExcerptEnd(text)) << "… (" << text.size() << " bytes)";
}

}  // namespace Platform
