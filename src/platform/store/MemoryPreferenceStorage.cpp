/*
 * Keeps the text in one optional string that Save fills, Load copies out and SetAside moves to a
 * list, each first checking for a failure set by the test.
 */
#include "platform/store/MemoryPreferenceStorage.h"

namespace Platform {

PreferenceStorage::LoadResult MemoryPreferenceStorage::Load() {
    if (!text_ && unreadableReason_.empty()) return {LoadStatus::Absent, {}, {}};
    // An unreadable reason wins even with no text stored; past this line text_ must hold a value.
    if (!unreadableReason_.empty()) return {LoadStatus::Unreadable, {}, unreadableReason_};
    return {LoadStatus::Text, *text_, {}};
}

bool MemoryPreferenceStorage::Save(std::string_view text, std::string& error) {
    if (!saveFailure_.empty()) {
        error = saveFailure_;
        return false;
    }
    // Into the text it already holds, which keeps its room: a flush in play allocates nothing.
    if (!text_) text_.emplace();
    text_->assign(text);
    ++saveCount_;
    return true;
}

std::optional<std::string> MemoryPreferenceStorage::SetAside(std::string& error) {
    if (!setAsideFailure_.empty()) {
        error = setAsideFailure_;
        return std::nullopt;
    }
    // With nothing stored, an empty entry is still added, so the count below names a new copy: the
    // first is "memory.unreadable-1".
    aside_.push_back(text_.value_or(std::string()));
    text_.reset();
    unreadableReason_.clear();
    return "memory.unreadable-" + std::to_string(aside_.size());
}

}  // namespace Platform
