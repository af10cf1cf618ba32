#pragma once
// Configuration assets: a JSON file of designer fields (by the names the type's Describe gives)
// over the type's own defaults, with one shared instance per asset folder.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Log.h"
#include "platform/data/Template.h"
#include "platform/resources/Resources.h"

namespace Platform {

class Fields;

// Sets the fields `describe` declares from the file at `path`; the file, place and reason when
// the file is missing, not JSON, not an object, or a field is wrong.
std::optional<LoadError> ReadConfigFields(const Resources& assets, std::string_view path, std::string_view typeName,
                                          const std::function<void(Fields&)>& describe);

template <class T>
std::optional<T> LoadConfigAsset(const Resources& assets, std::string_view path, std::string_view typeName,
                                 LoadError& error) {
    T data;
    if (std::optional<LoadError> problem =
            ReadConfigFields(assets, path, typeName, [&data](Fields& fields) { data.Describe(fields); })) {
        error = std::move(*problem);
        return std::nullopt;
    }
    return data;
}

// The running engine's asset, read on first use per asset folder. Without an engine, or when the
// file is missing or broken (logged once, naming `what`), the defaults.
template <class T>
const T& SharedConfigAsset(std::string_view path, std::string_view typeName, std::string_view what) {
    static const T defaults;
    static T loaded;
    static const Resources* loadedFrom = nullptr;
    static std::string loadedRoot;
    const Resources* assets = Resources::Current();
    if (!assets) return defaults;
    if (assets == loadedFrom && assets->root() == loadedRoot) return loaded;
    LoadError error;
    if (std::optional<T> data = LoadConfigAsset<T>(*assets, path, typeName, error)) {
        loaded = std::move(*data);
    } else {
        Log::Warning(std::string(what) + " is not usable, the defaults stand in: " + error.ToString());
        loaded = defaults;
    }
    loadedFrom = assets;
    loadedRoot = assets->root();
    return loaded;
}

}  // namespace Platform
