/*
 * Fills the light points' settings from a JSON asset, with Describe naming what the file may set.
 * Load takes a chosen path and hands errors to its caller, while Shared uses the fixed path.
 */
#include "world/LightPointData.h"

#include <string>

#include "platform/core/Fields.h"
#include "platform/data/ConfigAsset.h"

namespace Quillfen::Data {

void LightPointData::Describe(Platform::Fields& fields) {
    // LightPointPrefab is not listed, so it stays null after loading.
    fields.Field("MaxLightPoints", MaxLightPoints, Platform::FieldRule::NonNegative);
}

std::optional<LightPointData> LightPointData::Load(const Platform::Resources& assets, std::string_view path,
                                                   Platform::LoadError& error) {
    return Platform::LoadConfigAsset<LightPointData>(assets, path, "LightPointData", error);
}

const LightPointData& LightPointData::Shared() {
    return Platform::SharedConfigAsset<LightPointData>(KAssetPath, "LightPointData", "the light points' data");
}

}  // namespace Quillfen::Data
