#include "platform/base/JsonText.h"

namespace Platform {
namespace {

using nlohmann::json;

// nlohmann's own DOM builder, but a failure leaves its position here instead of throwing.
class RecordingDomBuilder : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    explicit RecordingDomBuilder(json& document) : json_sax_dom_parser(document, false) {}

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& /*lastToken*/, const Exception& problem) {
        failed = true;
        failedAt = position;
        reason = problem.what();
        return false;
    }

    bool failed = false;
    std::size_t failedAt = 0;  // 1-based count of the characters read when it failed
    std::string reason;
};

std::string LineAndColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." ->
// "syntax error ...": the place is given apart, in the same words for every reader.
std::string PlainReason(std::string_view message) {
    if (const std::size_t close = message.find("] "); message.starts_with("[json.exception") && close != message.npos)
        message.remove_prefix(close + 2);
    if (message.starts_with("parse error at line"))
        if (const std::size_t colon = message.find(": "); colon != message.npos) message.remove_prefix(colon + 2);
    return std::string(message);
}

bool IsNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Where the value nests deeper than `maxDepth`, if anywhere. Brackets inside strings do not count.
std::optional<std::size_t> TooDeepAt(std::string_view text, std::size_t maxDepth) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<json> ParseJsonText(std::string_view text, std::size_t maxDepth, JsonTextError& error) {
    if (const std::optional<std::size_t> at = TooDeepAt(text, maxDepth)) {
        error = {LineAndColumn(text, *at), "nested deeper than " + std::to_string(maxDepth) + " levels"};
        return std::nullopt;
    }
    json document;
    RecordingDomBuilder builder(document);
    try {
        if (json::sax_parse(text.begin(), text.end(), &builder)) return document;
    } catch (const json::exception& e) {
        error = {"", PlainReason(e.what())};
        return std::nullopt;
    }
    // A number that overflows is reported where it ends; point at its first character instead.
    std::size_t offset = builder.failedAt > 0 ? builder.failedAt - 1 : 0;
    if (builder.reason.find("number overflow") != std::string::npos)
        while (offset > 0 && offset <= text.size() && IsNumberCharacter(text[offset - 1])) --offset;
    error = {LineAndColumn(text, offset), PlainReason(builder.reason)};
    return std::nullopt;
}

}  // namespace Platform
