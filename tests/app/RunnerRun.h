#pragma once
// Runs of the headless runner as the program makes them, in-process: a fresh folder per test (the
// saves in data/, and the scripts and scenes the test writes), the options of a headless run that
// prints its state dump, and what the run printed and logged read back.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/HeadlessRunner.h"
#include "app/RunnerOptions.h"
#include "platform/base/Log.h"
#include "platform/FreshFolder.h"

namespace DuskCrowTest {

namespace fs = std::filesystem;

// The state dump a run printed: the last line of its output.
inline nlohmann::ordered_json DumpOf(const std::string& output) {
    return nlohmann::ordered_json::parse(output.substr(output.rfind('\n', output.size() - 2) + 1));
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RunnerRun : public ::testing::Test {
protected:
    // `prefix` starts the folder's name, the test's name follows.
    explicit RunnerRun(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        dir = FreshFolder(prefix_ + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        options.headless = true;
        options.dataDir = (dir / "data").string();
        options.dumpState = true;
    }
    void TearDown() override { fs::remove_all(dir); }

    // A file of the test's folder, with the folders it needs.
    std::string Write(const std::string& name, const std::string& text) const {
        const fs::path path = dir / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
        return path.string();
    }
    // Runs `options`, which must end with `expectedExit`; the state dump when the run ended well
    // and printed one, else null.
    nlohmann::ordered_json Run(int expectedExit = 0) {
        std::ostringstream out;
        const int code = Quillfen::App::RunHeadless(options, out);
        EXPECT_EQ(code, expectedExit) << LastLog();
        output = out.str();
        if (code != 0 || output.empty()) return nullptr;
        return DumpOf(output);
    }
    // A program of its own process (`command` is a shell command line): its exit status, its
    // output, and its error stream.
    struct Program {
        int status = 0;
        std::string out, err;
    };
    Program RunProgram(const std::string& command) const {
        const fs::path out = dir / "program.out", err = dir / "program.err";
        const int status = std::system((command + " >'" + out.string() + "' 2>'" + err.string() + "'").c_str());
        return {status, ReadFile(out), ReadFile(err)};
    }

    std::string LastLog() const { return log.Lines().empty() ? "" : log.Lines().back().text; }

    fs::path dir;
    Quillfen::App::RunnerOptions options;
    std::string output;  // of the last Run
    Platform::LogCapture log;

private:
    std::string prefix_;
};

}  // namespace DuskCrowTest
