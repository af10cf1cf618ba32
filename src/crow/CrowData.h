#pragma once
// The crow's shared stamina tunables, a configuration asset: assets/data/CrowData.json holds
// the values by field name, over the defaults below.
#include <optional>
#include <string_view>

#include "platform/data/Template.h"

namespace Platform {
class Fields;
class Resources;
}  // namespace Platform

namespace Quillfen::Data {

class CrowData {
public:
    static constexpr std::string_view KAssetPath = "data/CrowData.json";

    float StaminaPerLightPoint = 10;  // stamina per collected light point
    float StaminaDrainRate = 10;      // stamina per second of flight at consumption-curve value 1
    float StaminaRecoveryRate = 5;    // stamina per second at rest

    void Describe(Platform::Fields& fields);

    // The asset at `path` under `assets`, or nothing with the file, place and reason in `error`.
    static std::optional<CrowData> Load(const Platform::Resources& assets, std::string_view path,
                                        Platform::LoadError& error);
    // The running engine's asset, read on first use per asset folder. Without an engine, or when
    // the file is missing or broken (logged once), the defaults.
    static const CrowData& Shared();
};

}  // namespace Quillfen::Data
