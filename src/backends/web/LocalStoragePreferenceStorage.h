#pragma once
// The phone's saves: the store's text under one key of the page's localStorage, which survives
// reloads and browser restarts and is synchronous, so a flush inside pagehide completes. Text that
// cannot be used is moved to "<key>.unreadable-<n>"; storage the browser refuses (private mode,
// disabled, full) makes each save fail with the browser's reason, and the game plays on.
#include <string>

#include "platform/store/PreferenceStorage.h"

namespace Platform::Web {

class LocalStoragePreferenceStorage final : public PreferenceStorage {
public:
    static constexpr const char* KDefaultKey = "duskcrow.prefs";

    explicit LocalStoragePreferenceStorage(std::string key = KDefaultKey) : key_(std::move(key)) {}

    LoadResult Load() override;
    bool Save(std::string_view text, std::string& error) override;
    std::optional<std::string> SetAside(std::string& error) override;
    std::string Location() const override { return "localStorage[\"" + key_ + "\"]"; }

private:
    std::string key_;
};

}  // namespace Platform::Web
