/*
 * Builds a table from JSON text and answers lookups by key. Read keeps the string values, then
 * fills the gaps from the fallback, so a finished table needs no second one at lookup time.
 * Borrowed texts are copies, and the fallback need only live through the call.
 */
#include "progress/LanguageTable.h"

#include <optional>

#include "platform/base/JsonText.h"
#include "platform/base/Log.h"

namespace Quillfen::GameLogic {

LanguageTable LanguageTable::Read(std::string_view text, std::string_view name, const LanguageTable* fallback) {
    LanguageTable table;
    Platform::JsonTextError error;
    const std::optional<nlohmann::json> json = Platform::ParseJsonText(text, Platform::KFlatJsonDepth, error);
    // A parsed array or number is refused here too; only a failed parse has a location and reason
    // in `error`.
    if (!json || !json->is_object()) {
        const std::string why = json ? "it is no object of key to text" : error.location + ": " + error.reason;
        Platform::Log::Error(std::string(name) + ": " + why + "; its texts are not used");
        if (fallback) table = *fallback;
        return table;
    }
    for (const auto& [key, value] : json->items()) {
        if (value.is_string())
            table.texts_.emplace(key, value.get<std::string>());
        else if (!fallback)  // with a fallback, the loop below reports it with its stand-in
            Platform::Log::Warning(std::string(name) + ": the text of \"" + key + "\" is no string");
    }
    if (!fallback) return table;
    for (const auto& [key, standIn] : fallback->texts_) {
        // A value that was no string was never stored, so it counts as missing here, just like an
        // absent key.
        if (table.texts_.count(key)) continue;
        Platform::Log::Warning(std::string(name) + ": no text for \"" + key + "\"; the game shows \"" + standIn +
                               "\" there");
        table.texts_.emplace(key, standIn);
    }
    return table;
}

const std::string* LanguageTable::Find(std::string_view key) const {
    // The map's std::less<> compares string views directly, so a lookup builds no temporary
    // string.
    const auto found = texts_.find(key);
    return found == texts_.end() ? nullptr : &found->second;
}

std::vector<std::string> LanguageTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(texts_.size());
    // The map is ordered, so the keys come out sorted rather than in file order.
    for (const auto& entry : texts_) keys.push_back(entry.first);
    return keys;
}

}  // namespace Quillfen::GameLogic
