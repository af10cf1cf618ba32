#pragma once
// The languages the game is written in, and which one a device's own list asks for.
#include <optional>
#include <string_view>

namespace Quillfen::GameLogic {

enum class Language { Chinese, English };

// "zh" and "en": how a choice is saved and how the tables are named.
std::string_view LanguageCode(Language language);
std::optional<Language> LanguageFromCode(std::string_view code);

// `languages` is the device's list, most wanted first, comma-separated as the page and the
// locale give it ("en-GB,zh-CN", "zh_TW.UTF-8"). The first entry in Chinese or English decides;
// a list with neither gets English, since an English text is what a player who reads no Chinese
// can most likely follow. No list at all (the headless runner, tests, a "C" locale) is Chinese.
Language LanguageForDevice(std::string_view languages);

}  // namespace Quillfen::GameLogic
