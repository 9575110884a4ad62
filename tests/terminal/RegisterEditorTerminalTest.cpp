// The register editor through a real terminal: an empty register opens on the new
// row, a typed name and Enter add record 1, Esc ends with the odd-number warning
// and the done notice, and giocatori.txt holds the player. Entries that end as they
// began, or with Esc, store nothing.

#include <gtest/gtest.h>

#include <optional>

#include "platform/runtime/Text.h"
#include "e2e/TournamentDriver.h"
#include "store/TableCreators.h"
#include "support/Session.h"
#include "support/TmuxSession.h"
#include "support/TournamentTables.h"

namespace griv::testing {
namespace {

const ShownColour kInverse{0, 7};  // n/w: the painted new row

TEST(RegisterEditorInTerminal, TypedNameBecomesRecordOneAndTheReport) {
    const std::string reason = TmuxSession::unavailableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;

    Session prepared;
    FCREAARCHIVIOGIOCATORI(prepared.context);

    TmuxSession s(prepared.directory.path());
    TournamentDriver menu(s);
    ASSERT_TRUE(menu.chooseEntry(3)) << menu.failure();  // "Archivio Giocatori"
    ASSERT_TRUE(s.waitForRow(3, 30, "NOMINATIVO")) << s.dump();
    EXPECT_TRUE(s.waitForRow(2, 51, "Record                 <new>")) << s.dump();
    EXPECT_TRUE(s.waitForColour(5, 30, kInverse)) << s.dump();
    std::string topEdge = "╒";
    for (int i = 0; i < 78; ++i) topEdge += "═";
    EXPECT_EQ(s.screen()[1], topEdge + "╕");

    s.sendText("Rossi Mario");
    s.sendKeys({"Enter"});
    EXPECT_TRUE(s.waitForRow(2, 51, "Record 1/1")) << s.dump();
    EXPECT_TRUE(s.waitForRow(5, 30, "Rossi Mario")) << s.dump();

    s.sendKeys({"Escape"});
    ASSERT_TRUE(s.waitForText("DISPARI")) << s.dump();
    s.sendKeys({"Enter"});
    ASSERT_TRUE(s.waitForText("GIOCATORI.TXT.")) << s.dump();
    s.sendKeys({"Enter"});
    EXPECT_TRUE(menu.quit()) << menu.failure();
    EXPECT_EQ(readFile(prepared.directory.path() / "giocatori.txt"),
              "\r\n " + runtime::padded("Rossi Mario", 20) + " \x1A");
}

// From the main menu into "Archivio Giocatori", entry 3.
void openRegister(TmuxSession& s) {
    ASSERT_TRUE(s.waitForText("Il menu' continua in basso...")) << s.dump();
    s.sendKeys({"Down", "Down", "Enter"});
    ASSERT_TRUE(s.waitForRow(3, 30, "NOMINATIVO")) << s.dump();
}

// Esc, the done notice (no warning comes before it), then the program's exit.
void leaveRegister(TmuxSession& s) {
    s.sendKeys({"Escape"});
    ASSERT_TRUE(s.waitForText("GIOCATORI.TXT.")) << s.dump();
    EXPECT_EQ(s.dump().find("DISPARI"), std::string::npos) << s.dump();
    s.sendKeys({"Enter"});
    ASSERT_TRUE(s.waitForText("Il menu' continua in basso...")) << s.dump();
    s.sendText("u");
    s.sendKeys({"Enter"});
    EXPECT_EQ(s.waitForExit(), std::optional<int>(0)) << s.dump();
}

TEST(RegisterEditorInTerminal, EntriesEndingAsTheyBeganStoreNoBlankPlayer) {
    const std::string reason = TmuxSession::unavailableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;

    Session prepared;
    FCREAARCHIVIOGIOCATORI(prepared.context);
    TmuxSession s(prepared.directory.path());
    openRegister(s);
    ASSERT_TRUE(s.waitForRow(2, 51, "Record                 <new>")) << s.dump();

    s.sendKeys({"Space", "Enter"});
    s.sendKeys({"A"});
    ASSERT_TRUE(s.waitForRow(5, 30, "A ")) << s.dump();
    s.sendKeys({"BSpace", "Enter"});
    ASSERT_TRUE(s.waitForRow(5, 30, std::string(20, ' '))) << s.dump();
    EXPECT_TRUE(s.waitForRow(2, 51, "Record                 <new>")) << s.dump();
    leaveRegister(s);
    EXPECT_EQ(readFile(prepared.directory.path() / "giocatori.txt"), "\x1A");
}

TEST(RegisterEditorInTerminal, EscAfterCtrlHomeKeepsTheStoredName) {
    const std::string reason = TmuxSession::unavailableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;

    Session prepared;
    writeTournament(prepared.context, {"Anna", "Bruno"}, {});
    TmuxSession s(prepared.directory.path());
    openRegister(s);
    s.sendKeys({"Down"});
    ASSERT_TRUE(s.waitForRow(2, 51, "Record 2/2")) << s.dump();
    s.sendKeys({"Enter", "T"});
    ASSERT_TRUE(s.waitForRow(6, 30, "Truno")) << s.dump();
    s.sendKeys({"C-Home"});
    s.sendKeys({"Escape"});
    ASSERT_TRUE(s.waitForRow(6, 30, "Bruno")) << s.dump();
    leaveRegister(s);
    EXPECT_EQ(readFile(prepared.directory.path() / "giocatori.txt"),
              "\r\n " + playerName("Anna") + " \r\n " + playerName("Bruno") + " \x1A");
}

}  // namespace
}  // namespace griv::testing
