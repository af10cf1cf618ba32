#pragma once
// Shared by the window tests: run the real game in a 1280 x 720 window under a virtual X display
// (xvfb-run) and read back the screenshot it writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/FreshFolder.h"
#include "platform/resources/ImageFile.h"

namespace WindowShot {

namespace fs = std::filesystem;
using Platform::DecodedImage;

struct Rgb {
    int r, g, b;
};

// Four bytes a pixel, rows from the top down: in a 1280 wide picture (20, 1) starts at byte (1280
// + 20) * 4 = 5200. Nothing checks the bounds, so tests assert the picture's size first.
inline Rgb PixelAt(const DecodedImage& image, int x, int y) {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
}

inline bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class WindowShotTest : public ::testing::Test {
protected:
    // `prefix` names the test's folder; suites running side by side search for a free display
    // from their own `displayOffset`.
    WindowShotTest(std::string prefix, int displayOffset) : prefix_(std::move(prefix)), displayOffset_(displayOffset) {}

    void SetUp() override {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed (Debian's xvfb); the window cannot be tested here";
        dir = DuskCrowTest::FreshFolder(prefix_ + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        // A skipped SetUp leaves `dir` empty, and then there is nothing to remove.
        if (!dir.empty()) fs::remove_all(dir);
    }

    DecodedImage Shoot(const std::string& flags, int expectedExit = 0) {
        const std::string picture = (dir / "shot.png").string();
        const std::string log = (dir / "window.log").string();
        const std::string display = std::to_string(100 + (::getpid() + displayOffset_) % 800);
        // The window follows the locale; the tests look at the game as it is with none.
        const std::string command = "env -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 xvfb-run -a -n " + display + " -s '-screen 0 1280x720x24' " +
                                    std::string(DUSKCROW_RUNNER) + " --data-dir " + (dir / "data").string() +
                                    " --screenshot " + picture + " " + flags + " > " + log + " 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        output = text.str();
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, expectedExit) << command << "\n" << output;
        std::string why;
        std::optional<DecodedImage> image = Platform::ImageFile::Load(picture, why);
        EXPECT_TRUE(image.has_value()) << "no screenshot (" << why << ")\n" << output;
        return image ? std::move(*image) : DecodedImage{};
    }

    fs::path dir;
    std::string output;

private:
    std::string prefix_;
    int displayOffset_;
};

}  // namespace WindowShot
