/*
 * Checks how Resources turns a relative path into one under its root and reads the file there. A
 * table of paths must get the same verdict from PathProblem and ResolvePath, a second test pins
 * how root and path are joined, and a third reads real files from a temporary folder. ReadText
 * answers nullopt for a refused path just as for a missing file.
 */
#include "platform/resources/Resources.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace Platform {
namespace {

TEST(ResourcesTest, PathsStayInsideTheRoot) {
    struct Case {
        std::string path;
        bool allowed;
    };
    const Case cases[] = {
        {"world.json", true},
        {"scenes/world.json", true},
        {"Art/name_mountain_bg", true},
        {"..hidden/a.png", true},  // only a whole ".." segment climbs
        {"a.b/c..d", true},
        {"", false},
        {"/etc/passwd", false},
        {"..", false},
        {"../secret.txt", false},
        {"a/../../secret.txt", false},
        {"a/..", false},
        {"./a", false},
        {"a/./b", false},
        {"a\\b", false},
        {"..\\secret.txt", false},
        {"a//b", false},
        {"a/", false},
        {std::string("a\0b", 3), false},
    };
    const Resources assets("assets");
    for (const Case& c : cases) {
        // PathProblem returns a value when it refuses a path, so an allowed path is one without a
        // value; ResolvePath works the other way round.
        EXPECT_EQ(!Resources::PathProblem(c.path).has_value(), c.allowed) << "'" << c.path << "'";
        EXPECT_EQ(assets.ResolvePath(c.path).has_value(), c.allowed) << "'" << c.path << "'";
    }
}

TEST(ResourcesTest, ResolvesUnderTheRoot) {
    EXPECT_EQ(Resources("assets").ResolvePath("scenes/world.json"), "assets/scenes/world.json");
    // A root that ends in a slash gets no second one, and an empty root adds none, so x.json stays
    // relative.
    EXPECT_EQ(Resources("assets/").ResolvePath("scenes/world.json"), "assets/scenes/world.json");
    EXPECT_EQ(Resources("/").ResolvePath("x.json"), "/x.json");
    EXPECT_EQ(Resources("").ResolvePath("x.json"), "x.json");
}

TEST(ResourcesTest, ReadsWholeFilesAndNothingOutsideOrMissing) {
    static std::atomic<int> counter = 0;
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("duskcrow-res-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(root / "assets" / "data");
    // The explicit length of 24 keeps the zero byte and the tail after it, which a plain literal
    // would lose.
    const std::string content("line one\r\nline two\n\0tail", 24);
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // ReadText opens the file.
    std::ofstream(root / "assets" / "data" / "crow.json", std::ios::binary) << content;
    std::ofstream(root / "secret.txt", std::ios::binary) << "secret";

    const Resources assets((root / "assets").string());
    EXPECT_EQ(assets.ReadText("data/crow.json"), content);
    EXPECT_EQ(assets.ReadText("data/missing.json"), std::nullopt);
    EXPECT_EQ(assets.ReadText("data"), std::nullopt) << "a folder is not a file";
    EXPECT_EQ(assets.ReadText("../secret.txt"), std::nullopt) << "the file exists, but outside the root";

    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

}  // namespace
}  // namespace Platform
