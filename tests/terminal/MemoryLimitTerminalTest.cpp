// The real program under an address-space limit (RLIMIT_AS, as `ulimit -v` sets
// it), inside tmux: an operation that runs out of memory is an error in the error
// box naming it, never the end of the program. Default gives the operation up and
// the menu goes on; Quit ends the program with the error report; the tables stay
// as they were.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "e2e/TournamentDriver.h"
#include "store/TableCreators.h"
#include "support/TournamentTables.h"
#include "support/Session.h"
#include "support/TableFileChecks.h"
#include "support/TmuxSession.h"

namespace griv::testing {
namespace {

// The played pairs of 100,000 players alone take 1.25 GB.
constexpr int kPlayers = 100'000;
constexpr long kLimit = 400L << 20;

class MemoryLimitInTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string reason = TmuxSession::unavailableReason();
        if (!reason.empty()) GTEST_SKIP() << reason;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        GTEST_SKIP() << "the sanitizers reserve far more address space than the limit allows";
#endif
        FCREAARCHIVIOPARTITE(prepared.context);
        writeLargeRegister(prepared.context, kPlayers);
        EXPECT_TRUE(soundTable(readFile(prepared.directory.path() / "giocatori.dbf"), kPlayers));
        players = readFile(prepared.directory.path() / "giocatori.dbf");
        games = readFile(prepared.directory.path() / "partite.dbf");
    }
    Session prepared;
    std::string players, games;

    // "Generazione turno successivo" under the limit, up to the error box.
    std::unique_ptr<TmuxSession> pairingUpToTheMemoryError() {
        auto s = std::make_unique<TmuxSession>(prepared.directory.path(), 80, 25, "TERM=tmux-256color LC_ALL=C.UTF-8",
                                               "prlimit --as=" + std::to_string(kLimit) + ":unlimited --");
        TournamentDriver menu(*s);
        EXPECT_TRUE(menu.chooseEntry(8)) << menu.failure();
        EXPECT_TRUE(s->waitForText("Error RUNTIME/1100  Memory error:", 20000)) << s->dump();
        EXPECT_TRUE(s->waitForText("FGENERAZIONETURNOSUCCESSIVO")) << s->dump();
        EXPECT_TRUE(s->waitForText("(DOS Error 12)")) << s->dump();
        EXPECT_TRUE(s->waitForText(" Quit    Default ")) << s->dump();
        return s;
    }
    void expectTablesAsTheyWere() {
        EXPECT_EQ(readFile(prepared.directory.path() / "giocatori.dbf"), players);
        EXPECT_EQ(readFile(prepared.directory.path() / "partite.dbf"), games);
    }
};

TEST_F(MemoryLimitInTerminal, DefaultGivesTheOperationUpAndTheMenuGoesOn) {
    auto s = pairingUpToTheMemoryError();
    s->sendText("d");
    TournamentDriver menu(*s);
    ASSERT_TRUE(menu.waitForMenu()) << menu.failure();
    EXPECT_TRUE(menu.quit()) << menu.failure();
    EXPECT_EQ(s->errorOutput(), "");
    expectTablesAsTheyWere();
}

TEST_F(MemoryLimitInTerminal, QuitEndsTheProgramWithTheReport) {
    auto s = pairingUpToTheMemoryError();
    s->sendText("q");
    EXPECT_EQ(s->waitForExit(), std::optional<int>(1)) << s->dump();
    const std::string report = s->errorOutput();
    EXPECT_EQ(report.find("\nError RUNTIME/1100  Memory error: FGENERAZIONETURNOSUCCESSIVO (DOS Error 12)\nCalled from MAIN("),
              0u)
        << report;
    EXPECT_EQ(report.find("unexpected failure"), std::string::npos) << report;
    expectTablesAsTheyWere();
}

}  // namespace
}  // namespace griv::testing
