#pragma once
// One language's texts, by key, read from its file (a JSON object of key to text). A language
// that lacks a text, or gives something other than a string for it, borrows the fallback's text
// for that key, and says so once when it is read.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen::GameLogic {

class LanguageTable {
public:
    LanguageTable() = default;

    // `name` is the file, for the log. A text that is no JSON object gives the fallback's texts
    // (none without a fallback), with the reason logged.
    static LanguageTable Read(std::string_view text, std::string_view name, const LanguageTable* fallback);

    // nullptr when the table has no text for `key`.
    const std::string* Find(std::string_view key) const;
    std::vector<std::string> Keys() const;

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace Quillfen::GameLogic
