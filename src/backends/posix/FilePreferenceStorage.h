#pragma once
// Keeps the preference store in "prefs.json" inside a folder the caller picks. A save replaces the
// file atomically: a process killed at any moment leaves either the old file or the new one.
#include <cstddef>
#include <string>

#include "platform/store/PreferenceStorage.h"

namespace Platform {

class FilePreferenceStorage final : public PreferenceStorage {
public:
    static constexpr const char* KFileName = "prefs.json";
    // Far more than the game's keys ever take. A larger text is neither written nor read, so a stray
    // file in the save's place cannot cost the memory it claims.
    static constexpr std::size_t KLargestText = 1u << 20;

    // The folder is created on the first save if it does not exist.
    explicit FilePreferenceStorage(std::string directory);

    // Reads only a regular file (a symbolic link to one is followed) and never waits: anything
    // else, or a file over KLargestText, is unreadable. Also removes the temporary files that
    // killed saves left in the folder.
    LoadResult Load() override;
    bool Save(std::string_view text, std::string& error) override;
    // Renames the file to "prefs.json.unreadable-<n>" with the first n not taken.
    std::optional<std::string> SetAside(std::string& error) override;
    std::string Location() const override { return path_; }

    const std::string& directory() const { return directory_; }
    const std::string& path() const { return path_; }

private:
    void RemoveStaleTemporaries() const;

    std::string directory_;
    std::string path_;
    std::string temporaryPattern_;  // of the temporary file a save writes, for mkstemp
    std::string temporary_;
};

// $XDG_DATA_HOME/duskcrow, or $HOME/.local/share/duskcrow when XDG_DATA_HOME is unset, empty or not
// an absolute path.
std::string DefaultDataDirectory();

}  // namespace Platform
