// The standings and the player card through a real terminal: the view's box
// drawing glyphs and colours as tmux shows them, and the report files.

#include <gtest/gtest.h>

#include <optional>

#include "e2e/TournamentDriver.h"
#include "support/Session.h"
#include "support/TmuxSession.h"
#include "support/TournamentTables.h"

namespace griv::testing {
namespace {

const ShownColour kCursor{0, 7};      // n/w
const ShownColour kGreen{10, 0};      // g+/n
const ShownColour kYellowFrame{14, 0};  // rg+/n

// Going by the rows checked below, C and D each total 1.5 points, A 1 and B 0, and the standings
// run C, D, A, B.
void prepareWorkedExample(Session& prepared) {
    writeTournament(prepared.context, {playerName("A"), playerName("B"), playerName("C"), playerName("D")},
                    {storedGame("A", "B", 1, 0, 1), storedGame("C", "D", 0.5, 0.5, 1), storedGame("C", "A", 1, 0, 2),
                     storedGame("D", "B", 1, 0, 2)});
}

TEST(StandingsInTerminal, TheViewInStandingsOrderThenTheReport) {
    const std::string reason = TmuxSession::unavailableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;
    Session prepared;
    prepareWorkedExample(prepared);

    TmuxSession s(prepared.directory.path());
    TournamentDriver menu(s);
    ASSERT_TRUE(menu.chooseEntry(14)) << menu.failure();  // "Classifica"
    ASSERT_TRUE(s.waitForRow(1, 17, "GIOCAT")) << s.dump();
    // The rows come top to bottom: the last row's last column ends the drawing.
    ASSERT_TRUE(s.waitForRow(6, 17, "B                    │       0.00 │       2.50")) << s.dump();
    const std::vector<std::string> rows = s.screen();
    // Each box glyph takes 3 bytes in UTF-8, so the first 6 bytes of the row hold exactly two
    // glyphs.
    EXPECT_EQ(rows[0].substr(0, 3 * 2), "╔═");
    EXPECT_NE(rows[2].find("═╤═"), std::string::npos) << s.dump();
    EXPECT_NE(rows[3].find("C                    │       1.50 │       2.50"), std::string::npos) << s.dump();
    EXPECT_NE(rows[6].find("B                    │       0.00 │       2.50"), std::string::npos) << s.dump();
    // The cursor starts on the first standings row, C's.
    EXPECT_TRUE(s.waitForColour(3, 17, kCursor)) << s.dump();

    // Moving the cursor first shows that Esc writes the whole report wherever the cursor stands.
    s.sendKeys({"Down", "Escape"});
    ASSERT_TRUE(s.waitForText("CLASSIFICA.TXT.")) << s.dump();
    s.sendKeys({"Enter"});
    EXPECT_TRUE(menu.quit()) << menu.failure();
    const std::string report = readFile(prepared.directory.path() / "classifica.txt");
    // Four lines of 46 bytes each plus one closing byte: 4 × 46 + 1 = 185.
    ASSERT_EQ(report.size(), 4u * 46 + 1);
    // Offsets 3, 49, 95 and 141 are byte 3 of each 46-byte line (3 + 46k), where each player's
    // name begins, so the four initials spell the report's order.
    EXPECT_EQ(report.substr(3, 1) + report.substr(49, 1) + report.substr(95, 1) + report.substr(141, 1), "CDAB");
}

TEST(PlayerCardInTerminal, TheChosenNameInGreenThenTheReport) {
    const std::string reason = TmuxSession::unavailableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;
    Session prepared;
    prepareWorkedExample(prepared);

    TmuxSession s(prepared.directory.path());
    TournamentDriver menu(s);
    ASSERT_TRUE(menu.chooseEntry(5)) << menu.failure();  // "Scheda Giocatore"
    ASSERT_TRUE(s.waitForRow(1, 30, "NOMINATIVO")) << s.dump();
    // The register lists A, B, C, D, so two Downs from A reach C.
    s.sendKeys({"Down", "Down", "Enter"});  // C
    ASSERT_TRUE(s.waitForRow(4, 11, "Giocatore 1")) << s.dump();
    // C's first game, the draw with D in round 1.
    EXPECT_TRUE(s.waitForRow(6, 11, "C                   |D                   |0.5 - 0.5|    1")) << s.dump();
    // Column 65 of C's row carries the cursor colour, while the name cells at column 11 stay
    // green.
    EXPECT_TRUE(s.waitForColour(6, 65, kCursor)) << s.dump();
    EXPECT_EQ(s.colourAt(6, 11), kGreen);
    EXPECT_EQ(s.colourAt(7, 11), kGreen);
    // The yellow frame is checked at its own corner, row 3, column 3.
    EXPECT_EQ(s.colourAt(3, 3), kYellowFrame);

    s.sendKeys({"Escape"});
    ASSERT_TRUE(s.waitForText("SCHEDA.TXT.")) << s.dump();
    s.sendKeys({"Enter"});
    EXPECT_TRUE(menu.quit()) << menu.failure();
    // C played two games, so the card is two lines of 59 bytes plus one closing byte: 2 × 59 + 1 =
    // 119.
    EXPECT_EQ(readFile(prepared.directory.path() / "scheda.txt").size(), 2u * 59 + 1);
}

}  // namespace
}  // namespace griv::testing
