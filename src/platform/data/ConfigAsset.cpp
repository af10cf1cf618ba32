/*
 * Reads a JSON file into the fields a callback declares, stopping with a located error at the
 * first stage that fails: reading, parsing, the check for an object, then the fields themselves.
 */
#include "platform/data/ConfigAsset.h"

#include <nlohmann/json.hpp>

#include "platform/base/JsonText.h"
#include "platform/data/JsonFields.h"

namespace Platform {

std::optional<LoadError> ReadConfigFields(const Resources& assets, std::string_view path, std::string_view typeName,
                                          const std::function<void(Fields&)>& describe) {
    // Falls back to the path as given, so that an error can name a file even when none resolves.
    const std::string file = assets.ResolvePath(path).value_or(std::string(path));
    const std::optional<std::string> text = assets.ReadText(path);
    if (!text) return LoadError{file, "", "cannot read the file"};
    JsonTextError parseError;
    const std::optional<nlohmann::json> parsed = ParseJsonText(*text, KFlatJsonDepth, parseError);
    if (!parsed) return LoadError{file, parseError.location, "not valid JSON: " + parseError.reason};
    const nlohmann::json& values = *parsed;
    if (!values.is_object())
        return LoadError{file, "", std::string("expected an object of fields, got ") + JsonTypeName(values)};
    // No scope and no templates are passed, so object references in a configuration file are
    // refused. Finish must follow describe, as it compares the keys with those describe declared.
    JsonFields fields(file, "", values, nullptr, nullptr);
    describe(fields);
    return fields.Finish(typeName);
}

}  // namespace Platform
