#pragma once
// Reading JSON text that a player, a designer or a damaged disk may have changed: every problem
// (a syntax error, bytes that are not UTF-8, a number too large for a double, nesting deeper than
// the caller allows) comes back as a place and a reason instead of an exception, and the nesting
// is checked before anything is built, so no reader recurses deeper than its bound.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Platform {

struct JsonTextError {
    std::string location;  // "line 3, column 7"
    std::string reason;
};

// Nesting bounds for the files the game reads: a save and small config files are flat; a scene's
// objects nest two levels per generation of children.
constexpr std::size_t KFlatJsonDepth = 64;
constexpr std::size_t KSceneJsonDepth = 256;

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::size_t maxDepth, JsonTextError& error);

}  // namespace Platform
