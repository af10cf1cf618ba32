#pragma once
// Keeps a store's text in memory: for tests, and for an engine that has nowhere to save. A test can
// preload text, look at what was saved, count flushes and make loading or saving fail.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/PreferenceStorage.h"

namespace Platform {

class MemoryPreferenceStorage final : public PreferenceStorage {
public:
    MemoryPreferenceStorage() = default;
    // As if an earlier run had saved `text`.
    explicit MemoryPreferenceStorage(std::string text) : text_(std::move(text)) {}

    LoadResult Load() override;
    bool Save(std::string_view text, std::string& error) override;
    std::optional<std::string> SetAside(std::string& error) override;
    std::string Location() const override { return "memory"; }

    // Load reports the stored bytes as unreadable for `reason` until they are set aside.
    void MakeUnreadable(std::string reason) { unreadableReason_ = std::move(reason); }
    // A non-empty reason makes every Save fail with it; an empty one lets saves work again.
    void FailSaves(std::string reason) { saveFailure_ = std::move(reason); }
    // Same for SetAside.
    void FailSetAside(std::string reason) { setAsideFailure_ = std::move(reason); }

    // The stored text; nullopt when nothing is stored.
    const std::optional<std::string>& text() const { return text_; }
    // Successful saves so far.
    int saveCount() const { return saveCount_; }
    // Every text set aside, oldest first; each was stored under "memory.unreadable-<n>".
    const std::vector<std::string>& asideTexts() const { return aside_; }

private:
    std::optional<std::string> text_;
    std::string unreadableReason_;
    std::string saveFailure_;
    std::string setAsideFailure_;
    std::vector<std::string> aside_;
    int saveCount_ = 0;
};

}  // namespace Platform
