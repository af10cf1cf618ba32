#pragma once
// A type's name as the compiler spells it, for log lines and object names, so that no type needs
// to spell its own name out.
#include <cstddef>
#include <string_view>

namespace Platform {

// "Quillfen::GameLogic::LightPointController", read from the compiler's name of this function.
template <class T>
constexpr std::string_view FullTypeName() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr std::size_t start = signature.find(marker) + marker.size();
    constexpr std::size_t end = signature.find_first_of(";]", start);
    return signature.substr(start, end - start);
}

// "LightPointController".
template <class T>
constexpr std::string_view ShortTypeName() {
    constexpr std::string_view full = FullTypeName<T>();
    constexpr std::size_t colons = full.rfind("::");
    return colons == std::string_view::npos ? full : full.substr(colons + 2);
}

}  // namespace Platform
