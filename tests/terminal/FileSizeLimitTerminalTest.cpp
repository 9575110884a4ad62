// The real program under a file-size limit (RLIMIT_FSIZE, as `ulimit -f` sets it),
// inside tmux: a write past the limit is a write error in the error box, never the
// end of the program, and whatever the director answers, or however the program is
// ended meanwhile, the register holds exactly the records that reached the file.

#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "e2e/TournamentDriver.h"
#include "platform/table/WorkAreas.h"
#include "store/Schema.h"
#include "store/TableCreators.h"
#include "support/ScriptedErrorHandler.h"
#include "support/Session.h"
#include "support/TableFileChecks.h"
#include "support/TmuxSession.h"

namespace griv::testing {
namespace {

const char* const kWriteError = "Error TABLE/1011  Write error: giocatori.dbf";

// A new partite.dbf takes 227 bytes; a register of 8 players 235. The 9th player's
// append finds room for 2 of its 22 bytes.
constexpr int kLimit = 237;
constexpr unsigned kPlayersThatFit = 8;

// The records that dbfread finds in the table, or -1 when it is not installed.
int recordsReadByDbfread(const std::filesystem::path& table) {
    if (pythonWithPeerModules().empty()) return -1;
    const std::string shown = readWithDbfread(table);
    if (shown.rfind("count ", 0) != 0) return -2;
    int records = 0;
    for (size_t at = shown.find("\nrecord "); at != std::string::npos; at = shown.find("\nrecord ", at + 1)) ++records;
    return std::stoi(shown.substr(6)) == records ? records : -3;
}

class FileSizeLimitInTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string reason = TmuxSession::unavailableReason();
        if (!reason.empty()) GTEST_SKIP() << reason;
    }
    Session prepared;
    std::filesystem::path giocatori() const { return prepared.directory.path() / "giocatori.dbf"; }

    // The program under the limit, through "Inserimento Giocatori Casuali" for ten
    // players up to the first error box.
    std::unique_ptr<TmuxSession> randomPlayersUpToTheWriteError() {
        auto s = std::make_unique<TmuxSession>(prepared.directory.path(), 80, 25, "TERM=tmux-256color LC_ALL=C.UTF-8",
                                               "prlimit --fsize=" + std::to_string(kLimit) + ":unlimited --");
        TournamentDriver menu(*s);
        EXPECT_TRUE(menu.chooseEntry(4)) << menu.failure();  // "Inserimento Giocatori Casuali"
        EXPECT_TRUE(s->waitForText("Sei sicuro?")) << s->dump();
        s->sendText("s");
        EXPECT_TRUE(s->waitForText("Quanti giocatori casuali")) << s->dump();
        s->sendText("10");
        s->sendKeys({"Enter"});
        EXPECT_TRUE(s->waitForText(kWriteError)) << s->dump();
        EXPECT_TRUE(s->waitForText("(DOS Error 27)")) << s->dump();
        EXPECT_TRUE(s->waitForText(" Quit    Retry    Default ")) << s->dump();
        return s;
    }
    // Lifts the running program's limit (the soft one: the hard limit was left open), as
    // freeing room on a disk would.
    static void makeRoom(TmuxSession& s) {
        const auto pid = s.programPid();
        ASSERT_TRUE(pid.has_value());
        const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
        ASSERT_EQ(::prlimit(*pid, RLIMIT_FSIZE, &unlimited, nullptr), 0);
    }
    void expectPlayers(unsigned count) {
        const std::string file = readFile(giocatori());
        EXPECT_TRUE(soundTable(file, count));
        const int read = recordsReadByDbfread(giocatori());
        if (read != -1) {
            EXPECT_EQ(read, static_cast<int>(count));
        }
    }
};

TEST_F(FileSizeLimitInTerminal, QuitAtTheWriteErrorEndsInGoodOrder) {
    auto s = randomPlayersUpToTheWriteError();
    s->sendText("q");
    EXPECT_EQ(s->waitForExit(), std::optional<int>(1)) << s->dump();
    EXPECT_EQ(s->errorOutput().find(std::string("\n") + kWriteError + " (DOS Error 27)"), 0u) << s->errorOutput();
    expectPlayers(kPlayersThatFit);
}

TEST_F(FileSizeLimitInTerminal, DefaultGoesOnWithoutThePlayersThatFoundNoRoom) {
    auto s = randomPlayersUpToTheWriteError();
    s->sendText("d");  // the 9th player
    ASSERT_TRUE(s->waitForText(kWriteError)) << s->dump();
    s->sendText("d");  // the 10th
    ASSERT_TRUE(s->waitForText("Sono stati aggiunti in archivio")) << s->dump();
    s->sendKeys({"Enter"});
    TournamentDriver menu(*s);
    EXPECT_TRUE(menu.quit()) << menu.failure();
    expectPlayers(kPlayersThatFit);
}

TEST_F(FileSizeLimitInTerminal, RetryOnceThereIsRoomStoresEveryPlayer) {
    auto s = randomPlayersUpToTheWriteError();
    makeRoom(*s);
    s->sendText("r");
    ASSERT_TRUE(s->waitForText("Sono stati aggiunti in archivio 10 giocatori.")) << s->dump();
    s->sendKeys({"Enter"});
    TournamentDriver menu(*s);
    EXPECT_TRUE(menu.quit()) << menu.failure();
    expectPlayers(10);
}

// Room is made while the box shows, then the program is told to end.
TEST_F(FileSizeLimitInTerminal, AnEndingSignalAtTheWriteErrorKeepsOnlyTheRecordsWritten) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        auto s = randomPlayersUpToTheWriteError();
        makeRoom(*s);
        const auto pid = s->programPid();
        ASSERT_TRUE(pid.has_value());
        ASSERT_EQ(::kill(*pid, signal), 0);
        EXPECT_EQ(s->waitForExit(), std::optional<int>(128 + signal)) << s->dump();
        EXPECT_EQ(s->errorOutput(), "");
        expectPlayers(kPlayersThatFit);
    }
}

// The register's report of 400 players (9,601 bytes) under a limit of 8 kB, over an
// old report of about 3 kB: whatever ends the write error, the old report stays
// byte for byte, no side file is left, and after Default the notice that names
// the report is not shown.
TEST_F(FileSizeLimitInTerminal, AReportThatFindsNoRoomLeavesTheOldOneWhole) {
    {
        ScriptedErrorHandler none(prepared.context);
        table::WorkAreas& tables = prepared.context.tables;
        FCREAARCHIVIOGIOCATORI(prepared.context);
        tables.open(store::kPlayersTable);
        for (int i = 0; i < 400; ++i) {
            tables.append();
            tables.put("nominativo", "Giocatore " + std::to_string(1000 + i));
        }
        tables.close();
        ASSERT_TRUE(none.failures.empty());
    }
    const std::filesystem::path report = prepared.directory.path() / "giocatori.txt";
    std::string old;
    for (int i = 0; old.size() < 3000; ++i) old += "\r\n Vecchio " + std::to_string(i) + std::string(12, ' ');
    old += '\x1A';
    struct Case {
        const char* label;
        std::string answer;  // a key for the box, or "" for SIGTERM
        std::optional<int> exitCode;  // nullopt: back at the main menu
    };
    const Case cases[] = {
        {"Quit", "q", 1},
        {"Default", "d", std::nullopt},
        {"the cancel key", "M-c", 0},
        {"SIGTERM", "", 128 + SIGTERM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        writeFile(report, old);
        TmuxSession s(prepared.directory.path(), 80, 25, "TERM=tmux-256color LC_ALL=C.UTF-8",
                      "prlimit --fsize=8192:unlimited --");
        TournamentDriver menu(s);
        ASSERT_TRUE(menu.chooseEntry(3)) << menu.failure();  // "Archivio Giocatori"
        ASSERT_TRUE(s.waitForRow(2, 51, "Record 1/400")) << s.dump();
        s.sendKeys({"Escape"});
        ASSERT_TRUE(s.waitForText("Error TABLE/1011  Write error: giocatori.txt", 10000)) << s.dump();
        if (c.answer == "M-c") {
            s.sendKeys({"M-c"});
        } else if (!c.answer.empty()) {
            s.sendText(c.answer);
        } else {
            const auto pid = s.programPid();
            ASSERT_TRUE(pid.has_value());
            ASSERT_EQ(::kill(*pid, SIGTERM), 0);
        }
        if (c.exitCode) {
            EXPECT_EQ(s.waitForExit(), c.exitCode) << s.dump();
        } else {
            EXPECT_TRUE(menu.waitForMenu()) << s.dump();
            EXPECT_EQ(s.dump().find("I nomi dei giocatori sono stati memorizzati"), std::string::npos) << s.dump();
            EXPECT_TRUE(menu.quit()) << menu.failure();
        }
        EXPECT_EQ(readFile(report), old);
        EXPECT_FALSE(std::filesystem::exists(report.string() + ".new"));
    }
}

}  // namespace
}  // namespace griv::testing
