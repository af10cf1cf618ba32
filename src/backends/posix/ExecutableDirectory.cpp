/*
 * Resolves the /proc/self/exe link and drops the program's name, so /opt/game/run gives /opt/game;
 * a failed read gives nothing.
 */
#include "backends/posix/ExecutableDirectory.h"

#include <filesystem>
#include <system_error>

namespace Platform {

std::optional<std::string> ExecutableDirectory() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.empty()) return std::nullopt;
    return program.parent_path().string();
}

}  // namespace Platform
