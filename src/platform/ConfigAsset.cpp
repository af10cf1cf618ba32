/*
 * Reads a JSON object from an asset and lets the caller's describe function pull its fields out,
 * returning the first failure met on the way.
 */
#include "platform/ConfigAsset.h"

#include <nlohmann/json.hpp>

#include "platform/JsonFields.h"

namespace Platform {

std::optional<LoadError> ReadConfigFields(const Resources& assets, std::string_view path, std::string_view typeName,
                                          const std::function<void(Fields&)>& describe) {
    // A path that does not resolve is kept as given, so the error can still name it.
    const std::string file = assets.ResolvePath(path).value_or(std::string(path));
    const std::optional<std::string> text = assets.ReadText(path);
    if (!text) return LoadError{file, "", "cannot read the file"};
    nlohmann::json values;
    try {
        values = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        return LoadError{file, "byte " + std::to_string(e.byte), "not valid JSON"};
    }
    if (!values.is_object())
        return LoadError{file, "", std::string("expected an object of fields, got ") + JsonTypeName(values)};
    // Needs an object, hence the check above; describe must run before Finish reports the outcome.
    JsonFields fields(file, "", values, nullptr, nullptr);
    describe(fields);
    return fields.Finish(typeName);
}

}  // namespace Platform
