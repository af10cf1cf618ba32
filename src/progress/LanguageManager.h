#pragma once
// Every text the player reads, in Chinese and in English, from the tables the build takes from
// assets/lang/zh.json and assets/lang/en.json. The language is the player's saved choice, else
// the one the device asks for (Chinese where no device language is known). A text missing from
// the English table is the Chinese one; a key missing from both shows as the key, logged once.
#include <string>
#include <string_view>
#include <vector>

#include "progress/Language.h"

namespace Quillfen::GameLogic {

class LanguageManager {
public:
    LanguageManager() = delete;

    // The banners: the text with the mountain's name in place of its "{name}".
    static constexpr std::string_view KOpenMountain = "banner.can_light";
    static constexpr std::string_view KDiscoverMountain = "banner.discovered";
    static constexpr std::string_view KPowerNotice = "banner.power_low";
    // A mountain's label: the light it needs ("8 光可点亮", its "{count}" filled), enough held, lit.
    static constexpr std::string_view KLightToOpen = "label.light_needed";
    static constexpr std::string_view KCanLight = "label.can_light";
    static constexpr std::string_view KLitMountain = "label.lit";
    // The map's title for a mountain not found yet: "??? · 还没有找到".
    static constexpr std::string_view KUnknownMountain = "map.unknown";
    static constexpr std::string_view KNotFoundYet = "map.not_found";

    static Language Current();
    // Saves the choice and shows every text of the running scene in it at once.
    static void SetLanguage(Language language);
    // Tells the running scene's language listeners to show their texts again.
    static void RefreshScene();

    static const std::string& Text(std::string_view key);
    // nullptr, with nothing logged, when no table has `key`.
    static const std::string* Find(std::string_view key);
    static const std::string* Find(Language language, std::string_view key);
    static const std::string& Text(Language language, std::string_view key);
    // The text with `value` in place of its first "{...}" (a text without one is left as it is).
    static std::string Fill(std::string_view key, std::string_view value);
    static std::string Fill(Language language, std::string_view key, std::string_view value);
    // The same into `out`, which allocates nothing while its capacity suffices.
    static void FillInto(std::string& out, std::string_view key, std::string_view value);

    // The table as read, for the checks of its keys.
    static std::vector<std::string> Keys(Language language);
};

}  // namespace Quillfen::GameLogic
