#pragma once
// A test's own folder under the system's temporary one. Other checkouts on the machine may run the
// same test at the same moment, so the name ends in a random part; whatever was there is removed.
#include <filesystem>
#include <random>
#include <string>

namespace DuskCrowTest {

inline std::filesystem::path FreshFolder(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / (name + "-" + std::to_string(std::random_device{}()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace DuskCrowTest
