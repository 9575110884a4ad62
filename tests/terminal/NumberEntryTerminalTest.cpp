// Numbers typed into entry fields of the real program: the field reads as it
// shows. At the random players' count, Up shows the value that was read; in the raw
// editing, the edited points total reaches partite.dbf.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "e2e/TournamentDriver.h"
#include "support/Session.h"
#include "support/TmuxSession.h"
#include "support/TournamentTables.h"
#include "support/WholeFile.h"

namespace griv::testing {
namespace {

constexpr size_t kPlayersHeader = 66;
constexpr size_t kPlayerRecord = 21;
constexpr size_t kGamesHeader = 226;
constexpr size_t kTotalsOffset = 52;  // of totpunti within a game record

TEST(NumberEntryInTerminal, TheCountReadsAsTheFieldShowsIt) {
    const std::string reason = TmuxSession::unavailableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;

    const struct {
        const char* what;
        const char* keys;    // typed on the shown "    0", Right standing for ">"
        const char* shown;   // the field after Up
        size_t players;
    } cases[] = {
        {"a blank after the sign", "->4", "   -4", 0},
        {"two signs", "--3", "   -3", 0},
        {"a blank between digits", ">5", "   50", 50},
    };
    for (const auto& c : cases) {
        Session prepared;
        TmuxSession s(prepared.directory.path());
        TournamentDriver menu(s);
        ASSERT_TRUE(menu.chooseEntry(4)) << menu.failure();  // "Inserimento Giocatori Casuali"
        ASSERT_TRUE(s.waitForText("Sei sicuro?")) << s.dump();
        s.sendText("S");
        ASSERT_TRUE(s.waitForText("Quanti giocatori casuali vuoi generare ?")) << s.dump();
        for (const char* k = c.keys; *k != '\0'; ++k) {
            if (*k == '>') {
                s.sendKeys({"Right"});
            } else {
                s.sendText(std::string(1, *k));
            }
        }
        s.sendKeys({"Up"});
        EXPECT_TRUE(s.waitForRow(5, 52, c.shown)) << c.what << "\n" << s.dump();
        s.sendKeys({"Enter"});
        const std::string notice = "Sono stati aggiunti in archivio " + std::to_string(c.players) + " giocatori.";
        ASSERT_TRUE(s.waitForText(notice, 10000)) << c.what << "\n" << s.dump();
        s.sendKeys({"Enter"});
        EXPECT_TRUE(menu.quit()) << menu.failure();
        const std::string players = readFile(prepared.directory.path() / "giocatori.dbf");
        EXPECT_EQ(players.size(), kPlayersHeader + c.players * kPlayerRecord + 1) << c.what;
    }
}

TEST(NumberEntryInTerminal, APointsTotalEditedInItsCellIsStoredAsShown) {
    const std::string reason = TmuxSession::unavailableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;

    Session prepared;
    writeTournament(prepared.context, {"Anna", "Bruno"}, {{"Anna", "Bruno", 1, 0, 1, 12.5}});
    TmuxSession s(prepared.directory.path());
    TournamentDriver menu(s);
    ASSERT_TRUE(menu.chooseEntry(12)) << menu.failure();  // "Editing Manuale delle partite (pericoloso)"
    ASSERT_TRUE(s.waitForText("ATTENZIONE.")) << s.dump();
    s.sendKeys({"Enter"});
    ASSERT_TRUE(s.waitForRow(5, 68, "   12.50")) << s.dump();
    // Enter on the TOTPUNTI cell; the 1 deleted leaves " 2 .50".
    s.sendKeys({"Right", "Right", "Right", "Right", "Right", "Enter", "Home", "Right", "DC"});
    ASSERT_TRUE(s.waitForRow(5, 70, " 2 .50")) << s.dump();
    s.sendKeys({"Enter"});
    EXPECT_TRUE(s.waitForRow(5, 68, "    2.50")) << s.dump();
    s.sendKeys({"Escape"});
    EXPECT_TRUE(menu.waitForMenu()) << menu.failure();
    EXPECT_TRUE(menu.quit()) << menu.failure();
    const std::string games = readFile(prepared.directory.path() / "partite.dbf");
    ASSERT_GE(games.size(), kGamesHeader + kTotalsOffset + 6);
    EXPECT_EQ(games.substr(kGamesHeader + kTotalsOffset, 6), "  2.50");
}

}  // namespace
}  // namespace griv::testing
