/*
 * Ties the crow's stamina rates to their names in the configuration asset and leaves the reading
 * to the platform's helpers, either from a given path or as the shared copy.
 */
#include "crow/CrowData.h"

#include "platform/core/Fields.h"
#include "platform/data/ConfigAsset.h"

namespace Quillfen::Data {

void CrowData::Describe(Platform::Fields& fields) {
    // A negative drain rate would let flight refill stamina in CrowController::FixedUpdate.
    fields.Field("StaminaPerLightPoint", StaminaPerLightPoint, Platform::FieldRule::NonNegative);
    fields.Field("StaminaDrainRate", StaminaDrainRate, Platform::FieldRule::NonNegative);
    fields.Field("StaminaRecoveryRate", StaminaRecoveryRate, Platform::FieldRule::NonNegative);
}

std::optional<CrowData> CrowData::Load(const Platform::Resources& assets, std::string_view path,
                                       Platform::LoadError& error) {
    return Platform::LoadConfigAsset<CrowData>(assets, path, "CrowData", error);
}

const CrowData& CrowData::Shared() {
    return Platform::SharedConfigAsset<CrowData>(KAssetPath, "CrowData", "the crow's data");
}

}  // namespace Quillfen::Data
