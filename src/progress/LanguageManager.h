#pragma once
// The texts the game composes at run time, in UTF-8. A banner is a prefix followed directly by the
// mountain's name, with no separator.
#include <string_view>

namespace Quillfen::GameLogic {

class LanguageManager {
public:
    LanguageManager() = delete;

    static constexpr std::string_view KOpenMountain = "可点亮";
    static constexpr std::string_view KLitMountain = "已点亮";
    // After the light a mountain needs and a space: "8 光可点亮".
    static constexpr std::string_view KLightToOpen = "光可点亮";
    static constexpr std::string_view KUnknownMountain = "???";
    static constexpr std::string_view KNotFoundYet = "还没有找到";
    static constexpr std::string_view KDiscoverMountain = "发现";
    static constexpr std::string_view KPowerNotice = "精力不足，尽快返回残阳";
};

}  // namespace Quillfen::GameLogic
