#include "backends/web/LocalStoragePreferenceStorage.h"

#include <cstdlib>
#include <emscripten.h>

namespace Platform::Web {
namespace {

// Each returns a malloc'd UTF-8 string (freed here) or null. "!" starts a failure's reason, so
// a stored text and a failure never look alike ("?" marks stored text, "-" nothing stored).
// clang-format off
EM_JS(char*, StorageGet, (const char* key), {
    var out;
    try {
        var value = window.localStorage.getItem(UTF8ToString(key));
        out = value === null ? "-" : "?" + value;
    } catch (e) {
        out = "!" + (e && e.name ? e.name + ": " + e.message : String(e));
    }
    var size = lengthBytesUTF8(out) + 1;
    var buffer = _malloc(size);
    stringToUTF8(out, buffer, size);
    return buffer;
});

EM_JS(char*, StorageSet, (const char* key, const char* text, int length), {
    var reason = "";
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text, length));
        return 0;
    } catch (e) {
        reason = e && e.name ? e.name + ": " + e.message : String(e);
    }
    var size = lengthBytesUTF8(reason) + 1;
    var buffer = _malloc(size);
    stringToUTF8(reason, buffer, size);
    return buffer;
});

// Moves the key's value to the first "<key>.unreadable-<n>" not taken; returns "?<new key>" or "!reason".
EM_JS(char*, StorageSetAside, (const char* key), {
    var out;
    try {
        var name = UTF8ToString(key);
        var storage = window.localStorage;
        var value = storage.getItem(name);
        var n = 1;
        while (storage.getItem(name + ".unreadable-" + n) !== null) n++;
        var aside = name + ".unreadable-" + n;
        if (value !== null) storage.setItem(aside, value);
        storage.removeItem(name);
        out = "?" + aside;
    } catch (e) {
        out = "!" + (e && e.name ? e.name + ": " + e.message : String(e));
    }
    var size = lengthBytesUTF8(out) + 1;
    var buffer = _malloc(size);
    stringToUTF8(out, buffer, size);
    return buffer;
});
// clang-format on

std::string Take(char* text) {
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

}  // namespace

PreferenceStorage::LoadResult LocalStoragePreferenceStorage::Load() {
    const std::string got = Take(StorageGet(key_.c_str()));
    LoadResult result;
    if (got.empty() || got[0] == '-') return result;
    if (got[0] == '!') {
        // Nothing can be set aside either: play from the defaults with the store in memory.
        result.status = LoadStatus::Unreadable;
        result.error = "the browser refuses its storage (" + got.substr(1) + ")";
        return result;
    }
    result.status = LoadStatus::Text;
    result.text = got.substr(1);
    return result;
}

bool LocalStoragePreferenceStorage::Save(std::string_view text, std::string& error) {
    char* reason = StorageSet(key_.c_str(), text.data(), static_cast<int>(text.size()));
    if (!reason) return true;
    error = Take(reason);
    return false;
}

std::optional<std::string> LocalStoragePreferenceStorage::SetAside(std::string& error) {
    const std::string got = Take(StorageSetAside(key_.c_str()));
    if (!got.empty() && got[0] == '?') return "localStorage[\"" + got.substr(1) + "\"]";
    error = got.empty() ? "no answer from the browser" : got.substr(1);
    return std::nullopt;
}

}  // namespace Platform::Web
