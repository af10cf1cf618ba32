#pragma once
// Values and keys as log lines show them: whole when short, else their first KLogExcerptBytes
// bytes (cut between characters) and their full length, so a 50 MB key writes no 50 MB line.
#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

class InlineText;

inline constexpr std::size_t KLogExcerptBytes = 256;

// "abc", or "abc… (52428800 bytes)" past `most` bytes.
std::string LogExcerpt(std::string_view text, std::size_t most = KLogExcerptBytes);
// 'abc', or 'abc…' (52428800 bytes).
std::string LogQuoted(std::string_view text);
// LogExcerpt's text onto `out`, allocating nothing while it stays short (lines of play).
void AppendLogExcerpt(InlineText& out, std::string_view text);

}  // namespace Platform
