#include "platform/base/FileBytes.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace Platform {

FileBytes ReadFileBytes(const std::string& path, std::uint64_t limit) {
    FileBytes result;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        result.problem = FileBytes::Problem::CannotOpen;
        return result;
    }
    // A regular file's size, read in one call (one byte more finds the end at once); anything
    // else (a pipe, a device) as it comes, and a folder fails its first read.
    std::size_t chunk = 4096;
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        if (!error && size > limit) {
            result.problem = FileBytes::Problem::TooLarge;
            result.size = size;
            return result;
        }
        if (!error) chunk = static_cast<std::size_t>(size) + 1;
    }
    std::string bytes;
    std::size_t used = 0;
    for (;;) {
        bytes.resize(used + chunk);
        const std::size_t got = std::fread(bytes.data() + used, 1, chunk, file.get());
        used += got;
        if (used > limit) {
            result.problem = FileBytes::Problem::TooLarge;
            result.size = used;
            return result;
        }
        if (got < chunk) break;
        chunk = std::max(chunk, used);
    }
    result.size = used;
    if (std::ferror(file.get())) {
        result.problem = FileBytes::Problem::CannotRead;
        return result;
    }
    bytes.resize(used);
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace Platform
