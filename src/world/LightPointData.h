#pragma once
// The light points' shared configuration asset. assets/data/LightPointData.json holds its values
// by field name over the defaults below. The light point template is not in that file: templates
// belong to a scene file, so the scene names it on its LightPointManager, which completes its
// copy of this asset with it.
#include <optional>
#include <string_view>

#include "platform/data/Template.h"

namespace Platform {
class Fields;
class Resources;
}  // namespace Platform

namespace Quillfen::Data {

class LightPointData {
public:
    static constexpr std::string_view KAssetPath = "data/LightPointData.json";

    // Must carry a LightPointController and a trigger collider on its root; valid as long as
    // the scene file it came from.
    const Platform::Template* LightPointPrefab = nullptr;
    int MaxLightPoints = 0;  // a designer note; each zone's own limit decides how many exist

    // The fields the asset file may set.
    void Describe(Platform::Fields& fields);

    // The asset at `path` under `assets`, or nothing with the file, place and reason in `error`.
    static std::optional<LightPointData> Load(const Platform::Resources& assets, std::string_view path,
                                              Platform::LoadError& error);
    // The running engine's asset, read on first use per asset folder. Without an engine, or when
    // the file is missing or broken (logged once), the defaults.
    static const LightPointData& Shared();
};

}  // namespace Quillfen::Data
