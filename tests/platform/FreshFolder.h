#pragma once
// A test's own folder under the system's temporary one. Other checkouts on the machine may run the
// same test at the same moment, so the name ends in a random part; whatever was there is removed.
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace DuskCrowTest {

inline std::filesystem::path FreshFolder(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / (name + "-" + std::to_string(std::random_device{}()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A fresh folder that is removed with the object, also when a failed assertion returns early.
// Held in a static, it goes when the test program ends.
class TempFolder {
public:
    explicit TempFolder(const std::string& name) : path_(FreshFolder(name)) {}
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace DuskCrowTest
