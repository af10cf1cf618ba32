/*
 * Keeps the store's text in the page's localStorage under key_. Each call hands the browser side a
 * StorageAnswer to fill, then takes its strings out as optionals, where an error that is present
 * means a refusal. Load turns that into a status, while Save and SetAside return a failure and
 * write the reason into the caller's string.
 */
#include "backends/web/LocalStoragePreferenceStorage.h"

#include "backends/web/Browser.h"

namespace Platform::Web {

PreferenceStorage::LoadResult LocalStoragePreferenceStorage::Load() {
    StorageAnswer answer;
    duskcrow_browser_storage_get(key_.c_str(), &answer);
    std::optional<std::string> text = TakeText(answer.text);
    const std::optional<std::string> refused = TakeText(answer.error);
    // When neither a text nor an error came back, the result leaves with LoadResult's own
    // defaults.
    LoadResult result;
    if (refused) {
        // Nothing can be set aside either: play from the defaults with the store in memory.
        result.status = LoadStatus::Unreadable;
        result.error = "the browser refuses its storage (" + *refused + ")";
    } else if (text) {
        result.status = LoadStatus::Text;
        result.text = std::move(*text);
    }
    return result;
}

bool LocalStoragePreferenceStorage::Save(std::string_view text, std::string& error) {
    StorageAnswer answer;
    duskcrow_browser_storage_set(key_.c_str(), text.data(), static_cast<int>(text.size()), &answer);
    const std::optional<std::string> refused = TakeText(answer.error);
    if (!refused) return true;
    error = *refused;
    return false;
}

std::optional<std::string> LocalStoragePreferenceStorage::SetAside(std::string& error) {
    StorageAnswer answer;
    duskcrow_browser_storage_set_aside(key_.c_str(), &answer);
    const std::optional<std::string> aside = TakeText(answer.text);
    const std::optional<std::string> refused = TakeText(answer.error);
    // A name decides for success; error is written only without one.
    if (aside) return "localStorage[\"" + *aside + "\"]";
    error = refused.value_or("no answer from the browser");
    return std::nullopt;
}

}  // namespace Platform::Web
