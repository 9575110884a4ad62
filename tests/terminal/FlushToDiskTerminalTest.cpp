// The real program under strace: every file it replaces whole (the tables it
// creates, the index, a report) reaches the disk before it takes the old name, and
// the directory after, so a power loss leaves the old file or the whole new one.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/TournamentDriver.h"
#include "support/ShellCommand.h"
#include "support/Session.h"
#include "support/TmuxSession.h"

namespace griv::testing {
namespace {

// One traced call: "fsync" with the path of its descriptor, or "rename" with its two names.
struct TracedCall {
    std::string name;
    std::string first;   // fsync: the descriptor's path; rename: the old name
    std::string second;  // rename: the new name
};

// The successful fsync and rename calls of an strace log written with -y.
std::vector<TracedCall> tracedCalls(const std::string& log) {
    std::vector<TracedCall> calls;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find(") = 0") == std::string::npos) continue;
        if (const std::size_t at = line.find("fsync("); at != std::string::npos) {
            const std::size_t open = line.find('<', at), close = line.rfind('>');
            if (open != std::string::npos && close > open) calls.push_back({"fsync", line.substr(open + 1, close - open - 1), ""});
        } else if (const std::size_t renamed = line.find("rename(\""); renamed != std::string::npos) {
            const std::size_t firstEnd = line.find('"', renamed + 8);
            const std::size_t secondStart = line.find('"', firstEnd + 1) + 1;
            const std::size_t secondEnd = line.find('"', secondStart);
            calls.push_back({"rename", line.substr(renamed + 8, firstEnd - renamed - 8),
                             line.substr(secondStart, secondEnd - secondStart)});
        }
    }
    return calls;
}

std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

TEST(FlushToDisk, EveryReplacedFileIsFlushedBeforeItsRenameAndTheDirectoryAfter) {
    if (const std::string reason = TmuxSession::unavailableReason(); !reason.empty()) GTEST_SKIP() << reason;
    if (runCommand("command -v strace >/dev/null").status != 0) GTEST_SKIP() << "strace is not installed";
    Session prepared;
    const std::filesystem::path directory = std::filesystem::canonical(prepared.directory.path());
    const std::filesystem::path log = directory.parent_path() / (directory.filename().string() + "-strace.txt");
#if defined(__SANITIZE_ADDRESS__)
    // The leak check at exit cannot run under a tracer, and would end the program with an error.
    const char* environment = "TERM=tmux-256color LC_ALL=C.UTF-8 ASAN_OPTIONS=detect_leaks=0";
#else
    const char* environment = "TERM=tmux-256color LC_ALL=C.UTF-8";
#endif
    {
        TmuxSession s(directory, 80, 25, environment,
                      "strace -f -qq -y -e trace=fsync,rename -e signal=none -o " + shellQuoted(log.string()) + " --");
        TournamentDriver menu(s);
        ASSERT_TRUE(menu.newArchives()) << menu.failure();
        ASSERT_TRUE(menu.randomPlayers(4)) << menu.failure();
        ASSERT_TRUE(menu.standings()) << menu.failure();
        ASSERT_TRUE(menu.quit()) << menu.failure();
    }
    const std::vector<TracedCall> calls = tracedCalls(readFile(log));
    std::filesystem::remove(log);

    std::set<std::string> replaced;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].name != "rename") continue;
        const TracedCall& rename = calls[i];
        SCOPED_TRACE(rename.second);
        EXPECT_EQ(fileName(rename.first), fileName(rename.second) + ".new");
        ASSERT_GT(i, 0u);
        EXPECT_EQ(calls[i - 1].name, "fsync");
        EXPECT_EQ(fileName(calls[i - 1].first), fileName(rename.first)) << "the side file is flushed before the rename";
        ASSERT_LT(i + 1, calls.size());
        EXPECT_EQ(calls[i + 1].name, "fsync");
        EXPECT_EQ(calls[i + 1].first, directory.string()) << "the directory is flushed after the rename";
        replaced.insert(fileName(rename.second));
    }
    for (const char* file : {"giocatori.dbf", "partite.dbf", "classifica.dbf", "temp.ntx", "classifica.txt"}) {
        EXPECT_EQ(replaced.count(file), 1u) << file << " was not replaced whole";
    }
}

}  // namespace
}  // namespace griv::testing
