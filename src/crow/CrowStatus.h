#pragma once
#include <cstdint>
#include <string_view>

namespace Quillfen::GameLogic {

enum class CrowStatus : std::int32_t {
    Rest = 0,     // at a mountain; stamina recovers
    Flying = 1,   // free flight; stamina drains, encounters count
    Docking = 2,  // flown by the solver to a point; stamina and encounters stand still
    Dead = 3,     // after a death, and before the first flight
};

constexpr std::string_view CrowStatusName(CrowStatus status) {
    switch (status) {
        case CrowStatus::Rest: return "Rest";
        case CrowStatus::Flying: return "Flying";
        case CrowStatus::Docking: return "Docking";
        case CrowStatus::Dead: return "Dead";
    }
    return "Dead";
}

}  // namespace Quillfen::GameLogic
