// The player import and the donation appeal through a real terminal.

#include <gtest/gtest.h>

#include <optional>

#include "e2e/TournamentDriver.h"
#include "support/Session.h"
#include "support/TmuxSession.h"

namespace griv::testing {
namespace {

const ShownColour kBrightGreen{10, 0};  // g+/n

TEST(PlayerImportInTerminal, APreparedFileFillsTheRegister) {
    const std::string reason = TmuxSession::unavailableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;
    TemporaryDirectory directory;
    // The file mixes a quoted and an unquoted name, ends its lines with CR LF and closes with the
    // 0x1A byte; the quotes must not reach the stored name, as the record checks below show.
    writeFile(directory.path() / "iscritti.txt", "\"Rossi Mario\",1950\r\nBianchi Anna,1720\r\n\x1A");

    TmuxSession s(directory.path());
    TournamentDriver menu(s);
    ASSERT_TRUE(menu.chooseEntry(6)) << menu.failure();  // "Importa Giocatori da TXT"
    ASSERT_TRUE(s.waitForText("Nome file TXT da dove importare")) << s.dump();
    // Typed without ".txt": iscritti.txt is the only file in the folder, so the records below show
    // the program found it under that name.
    s.sendText("iscritti");
    s.sendKeys({"Enter"});
    ASSERT_TRUE(s.waitForText("Sei sicuro?")) << s.dump();
    s.sendText("s");
    EXPECT_TRUE(menu.quit()) << menu.failure();

    const std::string table = readFile(directory.path() / "giocatori.dbf");
    // A 66-byte header, two 21-byte records and one closing byte: 66 + 42 + 1 = 109.
    ASSERT_EQ(table.size(), 66u + 2 * 21 + 1);
    // Record 1 starts at 66 and record 2 at 66 + 21 = 87, each a blank followed by the name padded
    // to 20 characters.
    EXPECT_EQ(table.substr(66, 21), " Rossi Mario         ");
    EXPECT_EQ(table.substr(87, 21), " Bianchi Anna        ");
}

TEST(DonationAppealInTerminal, ShownInBrightGreenAndAnyKeyReturns) {
    const std::string reason = TmuxSession::unavailableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;
    TemporaryDirectory directory;

    TmuxSession s(directory.path());
    TournamentDriver menu(s);
    ASSERT_TRUE(menu.chooseEntry(18)) << menu.failure();  // "Donazione"
    ASSERT_TRUE(s.waitForText("Perche' DONARE?")) << s.dump();
    const std::vector<std::string> rows = s.screen();
    // The title's row is searched for, not fixed, so the colour check follows the appeal wherever
    // it is drawn.
    int row = 0;
    while (row < static_cast<int>(rows.size()) && rows[static_cast<size_t>(row)].find("Perche' DONARE?") == std::string::npos) ++row;
    const auto column = static_cast<int>(rows[static_cast<size_t>(row)].find("Perche' DONARE?"));
    EXPECT_EQ(s.colourAt(row, column), kBrightGreen) << s.dump();
    // Any key, "x" here, leaves the appeal; quit then needs the main menu back.
    s.sendText("x");
    EXPECT_TRUE(menu.quit()) << menu.failure();
}

}  // namespace
}  // namespace griv::testing
