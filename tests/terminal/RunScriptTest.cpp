// The start script `run` on a copy beside a tiny stand-in project, so that a build
// takes seconds: the progress line on a terminal (a pseudo-terminal made by
// script(1)), cleared before the program starts; the options it configures with;
// and the log of a failed build.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/Session.h"
#include "support/TmuxSession.h"

namespace griv::testing {
namespace {

namespace fs = std::filesystem;

// A stand-in for griv that prints the options `run` configured it with.
const std::string kProject =
    "cmake_minimum_required(VERSION 3.20)\n"
    "project(standin LANGUAGES CXX)\n"
    "add_executable(griv main.cpp)\n"
    "target_compile_definitions(griv PRIVATE \"OPTIONS=\\\"tests=${GRIV_TESTS} "
    "benchmarks=${GRIV_BENCHMARKS}\\\"\")\n";
const std::string kGoodMain = "#include <cstdio>\nint main() { std::puts(\"griv started \" OPTIONS); }\n";
const std::string kBrokenMain = "int main() { return undeclared_name; }\n";
const std::string kStarted = "griv started tests=OFF benchmarks=OFF";

fs::path sourceDirectory() {
    if (const char* source = std::getenv("GRIV_SOURCE_DIR")) return source;
    return fs::path(__FILE__).parent_path().parent_path().parent_path();
}

class RunScript : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"script", "cmake", "c++"}) {
            if (runCommand("command -v " + std::string(tool) + " >/dev/null 2>&1").status != 0)
                GTEST_SKIP() << tool << " is not installed";
        }
        tree = directory.path() / "source";
        tournament = directory.path() / "tournament";
        fs::create_directories(tree);
        fs::create_directories(tournament);
        fs::copy_file(sourceDirectory() / "run", tree / "run");
        writeFile(tree / "CMakeLists.txt", kProject);
    }
    // `run` started from the tournament's directory, its output on a pseudo-terminal.
    CommandResult runOnTerminal() const {
        return runCommand("cd " + shellQuoted(tournament.string()) + " && script -qec " +
                          shellQuoted("bash " + shellQuoted((tree / "run").string())) + " /dev/null </dev/null 2>&1");
    }

    TemporaryDirectory directory;
    fs::path tree;
    fs::path tournament;
};

TEST_F(RunScript, ShowsTheBuildsProgressInPlaceAndClearsItBeforeTheProgramStarts) {
    writeFile(tree / "main.cpp", kGoodMain);
    const CommandResult result = runOnTerminal();
    EXPECT_EQ(result.status, 0) << result.output;
    const size_t started = result.output.find(kStarted);
    ASSERT_NE(started, std::string::npos) << result.output;
    const std::string before = result.output.substr(0, started);
    EXPECT_NE(before.find("\rBuilding griv...   0%"), std::string::npos) << before;
    EXPECT_NE(before.find("\rBuilding griv... 100%"), std::string::npos) << before;
    EXPECT_EQ(before.find('\n'), std::string::npos) << before;  // one line, written over itself
    // The line is blanked and the cursor back at its start when the program begins.
    EXPECT_TRUE(before.ends_with("\r" + std::string(24, ' ') + "\r")) << before;
    EXPECT_TRUE(fs::exists(tree / "build-release" / "build.log"));
}

TEST_F(RunScript, WithoutATerminalShowsNoProgress) {
    writeFile(tree / "main.cpp", kGoodMain);
    const CommandResult result = runCommand("cd " + shellQuoted(tournament.string()) + " && bash " +
                                            shellQuoted((tree / "run").string()) + " </dev/null 2>&1");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output, kStarted + "\n");
}

TEST_F(RunScript, AFailedBuildPrintsItsLogAndExitsWith1) {
    writeFile(tree / "main.cpp", kBrokenMain);
    const CommandResult result = runOnTerminal();
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find("undeclared_name"), std::string::npos) << result.output;  // the compiler's message
    EXPECT_NE(result.output.find("griv: the build failed (see above)"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find(kStarted), std::string::npos) << result.output;
    // The progress line is cleared before the log comes.
    const size_t log = result.output.find("-- ");
    ASSERT_NE(log, std::string::npos) << result.output;
    EXPECT_TRUE(result.output.substr(0, log).ends_with("\r" + std::string(24, ' ') + "\r")) << result.output;
}

}  // namespace
}  // namespace griv::testing
