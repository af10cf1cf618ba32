#pragma once
#include <cstdint>

namespace Quillfen::GameLogic {

// Why the home screen is shown; each reason frames the mountain and the power box its own way.
enum class ShowHomeCase : std::int32_t {
    Start = 0,     // start-up of a returning player, and the return from the ending
    CrowDie = 1,   // the player leaves the failure popup
    CrowDock = 2,  // the crow has docked at a mountain that is already lit
};

}  // namespace Quillfen::GameLogic
