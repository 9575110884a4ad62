// The real program with a named pipe under the name of a file it opens: the
// cancel key and SIGTERM still work, and no open waits on the pipe.

#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "e2e/TournamentDriver.h"
#include "support/PlantedPipe.h"
#include "support/TableFixture.h"
#include "support/TmuxSession.h"

namespace griv::testing {
namespace {

// The real program: a pipe as log.txt and as giocatori.txt. The pairing search
// runs and ends with Esc, the register editor's report shows its create error,
// and the cancel key and SIGTERM end the program inside the search.
class PipesInTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string reason = TmuxSession::unavailableReason();
        if (!reason.empty()) GTEST_SKIP() << reason;
        ScriptedErrorHandler none(prepared.context);
        FCREAARCHIVIOGIOCATORI(prepared.context);
        FCREAARCHIVIOPARTITE(prepared.context);
        table::WorkAreas& tables = prepared.context.tables;
        tables.open(store::kPlayersTable);
        for (const char* name : {"Rossi", "Verdi", "Bianchi", "Neri"}) {
            tables.append();
            tables.put("nominativo", std::string(name));
        }
        tables.close();
    }
    static void toTheSearch(TmuxSession& s) {
        TournamentDriver menu(s);
        ASSERT_TRUE(menu.chooseEntry(8)) << menu.failure();  // "Generazione turno successivo"
        ASSERT_TRUE(s.waitForText("Qualita' del turno: ")) << s.dump();
    }
    Session prepared;
};

TEST_F(PipesInTerminal, ThePairingSearchRunsAndEndsWithEscOrTheCancelKeyOrSigterm) {
    // Patience for three runs of the program, sanitized ones too: the pipe is let go
    // only if the program still waits in it by then.
    PlantedPipe pipe(prepared.directory.path() / "log.txt", std::chrono::seconds(60));
    {
        TmuxSession s(prepared.directory.path());
        toTheSearch(s);
        s.sendKeys({"Escape"});
        ASSERT_TRUE(s.waitForText("Accetti il nuovo turno?")) << s.dump();
        s.sendKeys({"Enter"});  // "NO"
        TournamentDriver menu(s);
        EXPECT_TRUE(menu.quit()) << menu.failure();
    }
    {
        TmuxSession s(prepared.directory.path());
        toTheSearch(s);
        s.sendKeys({"M-c"});
        EXPECT_EQ(s.waitForExit(), std::optional<int>(0)) << s.dump();
    }
    {
        TmuxSession s(prepared.directory.path());
        toTheSearch(s);
        const auto pid = s.programPid();
        ASSERT_TRUE(pid.has_value());
        ASSERT_EQ(::kill(*pid, SIGTERM), 0);
        EXPECT_EQ(s.waitForExit(1000), std::optional<int>(128 + SIGTERM)) << s.dump();
    }
    EXPECT_FALSE(pipe.waited());
    EXPECT_TRUE(pipe.stillAPipe());
}

TEST_F(PipesInTerminal, TheRegisterEditorsReportShowsItsCreateError) {
    PlantedPipe pipe(prepared.directory.path() / "giocatori.txt", std::chrono::seconds(60));
    TmuxSession s(prepared.directory.path());
    TournamentDriver menu(s);
    ASSERT_TRUE(menu.chooseEntry(3)) << menu.failure();  // "Archivio Giocatori"
    ASSERT_TRUE(s.waitForRow(3, 30, "NOMINATIVO")) << s.dump();
    s.sendKeys({"Escape"});
    ASSERT_TRUE(s.waitForText("Error TABLE/2015  Create error: giocatori.txt")) << s.dump();
    EXPECT_TRUE(s.waitForText("Default")) << s.dump();
    s.sendText("d");
    // No done notice: the report was not written.
    ASSERT_TRUE(menu.waitForMenu()) << menu.failure();
    EXPECT_EQ(s.dump().find("GIOCATORI.TXT."), std::string::npos) << s.dump();
    const auto pid = s.programPid();
    ASSERT_TRUE(pid.has_value());
    ASSERT_EQ(::kill(*pid, SIGTERM), 0);
    EXPECT_EQ(s.waitForExit(1000), std::optional<int>(128 + SIGTERM)) << s.dump();
    EXPECT_FALSE(pipe.waited());
    EXPECT_TRUE(pipe.stillAPipe());
}

}  // namespace
}  // namespace griv::testing
