#include "backends/posix/FilePreferenceStorage.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Log.h"

namespace Platform {
namespace {

std::string ErrorText(int error) { return std::strerror(error); }

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool IsDirectory(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool MakeDirectories(const std::string& directory, std::string& error) {
    if (IsDirectory(directory)) return true;
    for (std::size_t end = 0; end != std::string::npos;) {
        end = directory.find('/', end + 1);
        const std::string partial = directory.substr(0, end);
        if (mkdir(partial.c_str(), 0755) == 0) continue;
        const int failure = errno;  // the check below may change errno
        if (failure == EEXIST && IsDirectory(partial)) continue;
        error = "could not create the folder " + partial + ": " +
                (failure == EEXIST ? "something that is not a folder has its name" : ErrorText(failure));
        return false;
    }
    return true;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes a rename in `directory` survive a power cut. Some file systems cannot sync a folder; the
// rename has happened by then, so a failure is worth a warning but does not undo the save.
void SyncDirectory(const std::string& directory) {
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    if (fd >= 0) {
        if (fsync(fd) != 0) error = errno;
        close(fd);
    }
    if (error != 0 && error != EINVAL && error != ENOTSUP)
        Log::Warning("preferences: could not sync the folder " + directory + ": " + ErrorText(error));
}

constexpr std::size_t KTemporarySuffixLength = 6;  // mkstemp's XXXXXX

std::string TemporaryPrefix() { return std::string(".") + FilePreferenceStorage::KFileName + "."; }

// Only names our own saves make: the prefix, then mkstemp's six letters and digits.
bool IsOurTemporaryName(std::string_view name) {
    static const std::string prefix = TemporaryPrefix();
    if (name.size() != prefix.size() + KTemporarySuffixLength || name.substr(0, prefix.size()) != prefix) return false;
    for (const char c : name.substr(prefix.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Only a regular file of at most KLargestText bytes is read, and never more than that: a device
// or a file that grows while it is read stops at the cap.
PreferenceStorage::LoadResult ReadSave(int fd) {
    using LoadStatus = PreferenceStorage::LoadStatus;
    constexpr std::size_t largest = FilePreferenceStorage::KLargestText;
    struct stat status {};
    if (fstat(fd, &status) != 0) return {LoadStatus::Unreadable, {}, ErrorText(errno)};
    if (!S_ISREG(status.st_mode))
        return {LoadStatus::Unreadable, {}, std::string("it is ") + KindOf(status.st_mode) + ", not a file"};
    const auto tooLarge = [](std::uint64_t size) {
        return PreferenceStorage::LoadResult{LoadStatus::Unreadable, {},
                                             "it is " + std::to_string(size) + " bytes, more than the " +
                                                 std::to_string(largest) + " a save can be"};
    };
    if (static_cast<std::uint64_t>(status.st_size) > largest) return tooLarge(static_cast<std::uint64_t>(status.st_size));
    // Room for the size the file claims and a byte more, to see the end; grows only for a file
    // that grows while it is read.
    std::string text(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t size = 0;
    for (;;) {
        if (size == text.size()) {
            if (size > largest) return tooLarge(size);
            text.resize(std::min(2 * size, largest + 1));
        }
        const ssize_t count = read(fd, text.data() + size, text.size() - size);
        if (count > 0) {
            size += static_cast<std::size_t>(count);
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            return {LoadStatus::Unreadable, {}, ErrorText(errno)};
        }
    }
    text.resize(size);
    return {LoadStatus::Text, std::move(text), {}};
}

bool LinksUnsupported(int error) {
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

}  // namespace

FilePreferenceStorage::FilePreferenceStorage(std::string directory)
    : directory_(directory.empty() ? std::string(".") : WithoutTrailingSlashes(std::move(directory))),
      path_(directory_ == "/" ? "/" + std::string(KFileName) : directory_ + "/" + KFileName),
      temporaryPattern_(directory_ + "/" + TemporaryPrefix() + "XXXXXX"),
      temporary_(temporaryPattern_) {}

PreferenceStorage::LoadResult FilePreferenceStorage::Load() {
    RemoveStaleTemporaries();
    // Not blocking: opening a named pipe would otherwise wait for a writer that never comes.
    const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return {LoadStatus::Absent, {}, {}};
        return {LoadStatus::Unreadable, {}, ErrorText(errno)};
    }
    LoadResult result = ReadSave(fd);
    close(fd);
    return result;
}

bool FilePreferenceStorage::Save(std::string_view text, std::string& error) {
    // It could not be read back: the last save that can be stays.
    if (text.size() > KLargestText) {
        error = "the save would be " + std::to_string(text.size()) + " bytes, more than the " +
                std::to_string(KLargestText) + " a save can be";
        return false;
    }
    if (!MakeDirectories(directory_, error)) return false;

    // The temporary file sits in the target's folder so the rename cannot cross file systems; its
    // unique name keeps two running copies of the game from writing into one temporary file. The
    // name is made in room kept from the last save: saving in play allocates nothing.
    temporary_.assign(temporaryPattern_);
    const std::string& temporary = temporary_;
    const int fd = mkstemp(temporary_.data());
    if (fd < 0) {
        error = "could not create a temporary file in " + directory_ + ": " + ErrorText(errno);
        return false;
    }
    bool written = WriteAll(fd, text);
    if (!written) error = "could not write " + temporary + ": " + ErrorText(errno);
    if (written && fsync(fd) != 0) {
        written = false;
        error = "could not sync " + temporary + ": " + ErrorText(errno);
    }
    if (close(fd) != 0 && written) {
        written = false;
        error = "could not close " + temporary + ": " + ErrorText(errno);
    }
    if (written && rename(temporary.c_str(), path_.c_str()) != 0) {
        written = false;
        error = "could not rename " + temporary + " to " + path_ + ": " + ErrorText(errno);
    }
    if (!written) {
        unlink(temporary.c_str());
        return false;
    }
    SyncDirectory(directory_);
    return true;
}

// A save killed between creating its temporary file and renaming it leaves the file behind.
void FilePreferenceStorage::RemoveStaleTemporaries() const {
    DIR* folder = opendir(directory_.c_str());
    if (!folder) return;  // no folder yet: nothing was ever saved here
    int removed = 0;
    while (const dirent* entry = readdir(folder)) {
        if (!IsOurTemporaryName(entry->d_name)) continue;
        const std::string path = directory_ + "/" + entry->d_name;
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        if (unlink(path.c_str()) == 0) ++removed;
        else Log::Warning("preferences: could not remove the stale temporary file " + path + ": " + ErrorText(errno));
    }
    closedir(folder);
    if (removed > 0)
        Log::Info("preferences: removed " + std::to_string(removed) + " temporary file(s) that interrupted saves left in " +
                  directory_);
}

std::optional<std::string> FilePreferenceStorage::SetAside(std::string& error) {
    constexpr int KMostAsideFiles = 10000;
    for (int number = 1; number <= KMostAsideFiles; ++number) {
        const std::string candidate = path_ + ".unreadable-" + std::to_string(number);
        // link() never replaces an existing name, so an earlier aside copy cannot be overwritten even
        // if another run is doing the same at this moment.
        if (link(path_.c_str(), candidate.c_str()) == 0) {
            if (unlink(path_.c_str()) != 0) {
                error = "could not remove " + path_ + " after linking it to " + candidate + ": " + ErrorText(errno);
                unlink(candidate.c_str());
                return std::nullopt;
            }
            SyncDirectory(directory_);
            return candidate;
        }
        if (errno == EEXIST) continue;
        if (!LinksUnsupported(errno)) {
            error = "could not link " + path_ + " to " + candidate + ": " + ErrorText(errno);
            return std::nullopt;
        }
        // No hard links here (some file systems, or the store is a folder): check, then rename.
        struct stat status {};
        if (lstat(candidate.c_str(), &status) == 0) continue;
        if (errno != ENOENT) {
            error = "could not check " + candidate + ": " + ErrorText(errno);
            return std::nullopt;
        }
        if (rename(path_.c_str(), candidate.c_str()) != 0) {
            error = "could not rename " + path_ + " to " + candidate + ": " + ErrorText(errno);
            return std::nullopt;
        }
        SyncDirectory(directory_);
        return candidate;
    }
    error = "every name up to " + path_ + ".unreadable-" + std::to_string(KMostAsideFiles) + " is taken";
    return std::nullopt;
}

std::string DefaultDataDirectory() {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return WithoutTrailingSlashes(dataHome) + "/duskcrow";
    std::string home;
    if (const char* variable = std::getenv("HOME"); variable && *variable) {
        home = variable;
    } else if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) {
        home = entry->pw_dir;
    } else {
        home = ".";
    }
    return (home == "/" ? std::string() : WithoutTrailingSlashes(home)) + "/.local/share/duskcrow";
}

}  // namespace Platform
