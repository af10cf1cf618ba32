#pragma once
// Where a preference store's text lives between runs: a file on the desktop, the browser's local
// storage on the phone, memory in tests. The store decides what the text means; a storage only
// keeps it safe.
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class PreferenceStorage {
public:
    enum class LoadStatus {
        Absent,      // nothing stored yet: a first run
        Text,        // the stored text is in `text`
        Unreadable,  // something is stored but could not be read; `error` says why
    };

    struct LoadResult {
        LoadStatus status = LoadStatus::Absent;
        std::string text;
        std::string error;
    };

    virtual ~PreferenceStorage() = default;

    virtual LoadResult Load() = 0;

    // Replaces the stored text as a whole. On failure the previous text is still there, intact.
    // A storage may instead take a copy and make it durable later, off the caller's thread; its
    // Save then answers true and LastWriteError tells how the writes went.
    virtual bool Save(std::string_view text, std::string& error) = 0;

    // True for a storage whose Save only takes a copy; its writes report through LastWriteError.
    virtual bool WritesLater() const { return false; }
    // Why the last write that has finished failed, or nullopt when it worked. With `wait`, first
    // waits until every text handed to Save has been written or has failed (quitting, the page
    // hiding).
    virtual std::optional<std::string> LastWriteError(bool /*wait*/) { return std::nullopt; }

    // Moves what is stored out of the way under a name no earlier copy uses, so the next Save starts
    // afresh while the old bytes stay for whoever wants them back. Nothing is deleted or overwritten.
    // Returns where the old bytes now are, or nullopt with `error` set.
    virtual std::optional<std::string> SetAside(std::string& error) = 0;

    // Where the text lives, for log lines.
    virtual std::string Location() const = 0;
};

}  // namespace Platform
