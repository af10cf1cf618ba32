/*
 * Picks one of the two languages from a device's comma-separated list, and turns a language into
 * its saved code and back. The list is walked entry by entry: each is trimmed, skipped if it names
 * no language, and compared by its leading tag until one decides. The helpers work on views of the
 * caller's text, so nothing is copied.
 */
#include "progress/Language.h"

#include <cctype>

namespace Quillfen::GameLogic {
namespace {

// "zh", "zh-Hans-CN", "ZH_tw.UTF-8" and "zh@x" are all Chinese; "zhx" is not.
bool HasPrimaryTag(std::string_view entry, std::string_view tag) {
    if (entry.size() < tag.size()) return false;
    // Only the entry is lowered, so the tag passed in must already be lower case.
    for (std::size_t i = 0; i < tag.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(entry[i])) != tag[i]) return false;
    return entry.size() == tag.size() || entry[tag.size()] == '-' || entry[tag.size()] == '_' ||
           entry[tag.size()] == '.' || entry[tag.size()] == '@';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// A locale that names no language: the C library's own defaults.
bool NamesNoLanguage(std::string_view entry) {
    return entry.empty() || HasPrimaryTag(entry, "c") || HasPrimaryTag(entry, "posix");
}

}  // namespace

std::string_view LanguageCode(Language language) { return language == Language::English ? "en" : "zh"; }

std::optional<Language> LanguageFromCode(std::string_view code) {
    if (code == "zh") return Language::Chinese;
    if (code == "en") return Language::English;
    return std::nullopt;
}

Language LanguageForDevice(std::string_view languages) {
    bool anyNamed = false;
    while (!languages.empty()) {
        const std::size_t comma = languages.find(',');
        const std::string_view entry = Trimmed(languages.substr(0, comma));
        // Without a comma, substr above took the whole rest, and the emptied view ends the loop.
        languages = comma == std::string_view::npos ? std::string_view() : languages.substr(comma + 1);
        if (NamesNoLanguage(entry)) continue;
        if (HasPrimaryTag(entry, "zh")) return Language::Chinese;
        if (HasPrimaryTag(entry, "en")) return Language::English;
        anyNamed = true;
    }
    // "fr-FR,de" sets anyNamed and gives English; "C" or " , " leaves it false and gives Chinese.
    return anyNamed ? Language::English : Language::Chinese;
}

}  // namespace Quillfen::GameLogic
