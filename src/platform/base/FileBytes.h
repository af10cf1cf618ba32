#pragma once
// A whole file in one go through the C library's files: the stream classes would bring their
// locale machinery into the phone page's program, a fifth of its code, for reading bytes.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace Platform {

struct FileBytes {
    enum class Problem { None, CannotOpen, TooLarge, CannotRead };
    std::optional<std::string> bytes;  // set when the whole file was read
    Problem problem = Problem::None;
    std::uint64_t size = 0;  // what it holds, as far as it was read (TooLarge: the size refused)
};

// A pipe or a file that says it is empty is read as it comes; more than `limit` bytes is refused.
FileBytes ReadFileBytes(const std::string& path, std::uint64_t limit = std::numeric_limits<std::uint64_t>::max());

}  // namespace Platform
