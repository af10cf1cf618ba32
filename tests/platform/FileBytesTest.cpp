/*
 * Reads real files and a named pipe whole into memory and checks the bytes, or the stated problem
 * when reading fails. A table pairs each path and limit with the expected outcome, and the pipe is
 * fed from a second thread while the test reads it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "FreshFolder.h"
#include "platform/base/FileBytes.h"

namespace {

using Platform::FileBytes;
using Platform::ReadFileBytes;

std::string Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

TEST(FileBytesTest, ReadsWholeFilesAndSaysWhyItCannot) {
    const std::filesystem::path dir = DuskCrowTest::FreshFolder("file-bytes");
    std::string large(70000, '\0');
    // 31 is odd, so the low byte runs through all 256 values, zero included, before it repeats; a
    // reader that stopped at a zero byte would fail.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 31);
    struct Case {
        const char* what;
        std::string path;
        std::uint64_t limit;
        FileBytes::Problem problem;
        std::string bytes;
    };
    // Building the table also writes the files, so they exist before the loop reads them; the
    // missing one is only named.
    const Case cases[] = {
        {"a file, zero bytes included", Write(dir / "large", large), 1 << 20, FileBytes::Problem::None, large},
        {"an empty file", Write(dir / "empty", ""), 10, FileBytes::Problem::None, ""},
        {"a file at the limit", Write(dir / "four", "abcd"), 4, FileBytes::Problem::None, "abcd"},
        {"a file past the limit", Write(dir / "five", "abcde"), 4, FileBytes::Problem::TooLarge, ""},
        {"no file", (dir / "missing").string(), 10, FileBytes::Problem::CannotOpen, ""},
        {"a folder", dir.string(), 10, FileBytes::Problem::CannotRead, ""},
    };
    for (const Case& c : cases) {
        const FileBytes read = ReadFileBytes(c.path, c.limit);
        EXPECT_EQ(read.problem, c.problem) << c.what;
        EXPECT_EQ(read.bytes.has_value(), c.problem == FileBytes::Problem::None) << c.what;
        if (read.bytes) {
            EXPECT_EQ(*read.bytes, c.bytes) << c.what;
        }
    }
    // A refused file still tells its size.
    EXPECT_EQ(ReadFileBytes((dir / "five").string(), 4).size, 5u);
    std::filesystem::remove_all(dir);
}

// A pipe has no size to ask: it is read as it comes, past the first buffer's worth.
TEST(FileBytesTest, ReadsAPipeAsItComes) {
    const std::filesystem::path dir = DuskCrowTest::FreshFolder("file-bytes-pipe");
    const std::string fifo = (dir / "pipe").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string sent(10000, 'x');
    // Opening a pipe to write blocks until a reader opens it, so on the test's own thread this
    // would hang.
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << sent; });
    const FileBytes read = ReadFileBytes(fifo);
    // Join comes before the assertion, which may return early: destroying a thread not yet joined
    // ends the program.
    writer.join();
    ASSERT_TRUE(read.bytes.has_value());
    EXPECT_EQ(*read.bytes, sent);
    std::filesystem::remove_all(dir);
}

}  // namespace
