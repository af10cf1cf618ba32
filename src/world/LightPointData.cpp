#include "world/LightPointData.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/Fields.h"
#include "platform/JsonFields.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace Quillfen::Data {

void LightPointData::Describe(Platform::Fields& fields) {
    fields.Field("MaxLightPoints", MaxLightPoints, Platform::FieldRule::NonNegative);
}

std::optional<LightPointData> LightPointData::Load(const Platform::Resources& assets, std::string_view path,
                                                   Platform::LoadError& error) {
    const std::string file = assets.ResolvePath(path).value_or(std::string(path));
    const std::optional<std::string> text = assets.ReadText(path);
    if (!text) {
        error = {file, "", "cannot read the file"};
        return std::nullopt;
    }
    nlohmann::json values;
    try {
        values = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        error = {file, "byte " + std::to_string(e.byte), "not valid JSON"};
        return std::nullopt;
    }
    if (!values.is_object()) {
        error = {file, "", std::string("expected an object of fields, got ") + Platform::JsonTypeName(values)};
        return std::nullopt;
    }
    LightPointData data;
    Platform::JsonFields fields(file, "", values, nullptr, nullptr);
    data.Describe(fields);
    if (std::optional<Platform::LoadError> problem = fields.Finish("LightPointData")) {
        error = std::move(*problem);
        return std::nullopt;
    }
    return data;
}

const LightPointData& LightPointData::Shared() {
    static const LightPointData defaults;
    static LightPointData loaded;
    static const Platform::Resources* loadedFrom = nullptr;
    static std::string loadedRoot;
    const Platform::Resources* assets = Platform::Resources::Current();
    if (!assets) return defaults;
    if (assets == loadedFrom && assets->root() == loadedRoot) return loaded;
    Platform::LoadError error;
    if (std::optional<LightPointData> data = Load(*assets, KAssetPath, error)) {
        loaded = *data;
    } else {
        Platform::Log::Warning("the light points' data is not usable, the defaults stand in: " + error.ToString());
        loaded = defaults;
    }
    loadedFrom = assets;
    loadedRoot = assets->root();
    return loaded;
}

}  // namespace Quillfen::Data
