#pragma once
// The whole progress as a short code a player can copy on one device and paste on another:
// sixteen letters of a 32-letter alphabet (no I, L, O or U), shown in groups of four. The first
// letter is the format, the last a check letter over all the others; those two keep their place
// in every format, so a code from a newer game is told apart from a damaged one.
#include <optional>
#include <string>
#include <string_view>

#include "progress/StatusMap.h"

namespace Quillfen::GameLogic {

class SaveCode {
public:
    SaveCode() = delete;

    static constexpr int KFormat = 1;
    static constexpr int KMaxMountain = 20;            // mountain indices 1..20 fit a code
    static constexpr int KMaxLightCount = (1 << 20) - 1;
    static constexpr int KLetters = 16;                // without the group dashes

    struct Progress {
        StatusMap lit;         // only lit mountains travel; an unlit one reads the same when absent
        StatusMap discovered;  // likewise
        int currentMountain = 1;
        int lightCount = 0;
        bool loggedIn = false;
        bool operator==(const Progress&) const = default;
    };

    enum class Problem { None, Empty, BadLetter, WrongLength, Damaged, NewerFormat, OutOfRange };

    struct Result {
        Problem problem = Problem::None;
        std::string reason;               // for the log and the player: what was wrong and where
        std::optional<Progress> progress; // set only when problem is None
    };

    // "ABCD-EFGH-JKMN-PQRS", or nullopt with `reason` set when the progress holds something no
    // code can carry (a hand-edited save).
    static std::optional<std::string> Encode(const Progress& progress, std::string* reason = nullptr);

    // Case, spaces and dashes do not matter, and O, I and L read as 0, 1 and 1 (easily mistyped).
    // `highestMountain` is the world's: a code naming a mountain above it is out of range.
    static Result Decode(std::string_view text, int highestMountain = KMaxMountain);
};

}  // namespace Quillfen::GameLogic
