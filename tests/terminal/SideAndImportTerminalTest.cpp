// The player import and the donation appeal through a real terminal.

#include <gtest/gtest.h>

#include <optional>

#include "support/Session.h"
#include "support/TmuxSession.h"

namespace griv::testing {
namespace {

const std::string kMenuShown = "Il menu' continua in basso...";
const ShownColour kBrightGreen{10, 0};  // g+/n

void quit(TmuxSession& s) {
    ASSERT_TRUE(s.waitForText(kMenuShown)) << s.dump();
    s.sendText("u");
    s.sendKeys({"Enter"});
    EXPECT_EQ(s.waitForExit(), std::optional<int>(0)) << s.dump();
}

TEST(PlayerImportInTerminal, APreparedFileFillsTheRegister) {
    const std::string reason = TmuxSession::unavailableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;
    TemporaryDirectory directory;
    writeFile(directory.path() / "iscritti.txt", "\"Rossi Mario\",1950\r\nBianchi Anna,1720\r\n\x1A");

    TmuxSession s(directory.path());
    ASSERT_TRUE(s.waitForText(kMenuShown)) << s.dump();
    s.sendKeys({"Down", "Down", "Down", "Down", "Down", "Enter"});  // entry 6
    ASSERT_TRUE(s.waitForText("Nome file TXT da dove importare")) << s.dump();
    s.sendText("iscritti");
    s.sendKeys({"Enter"});
    ASSERT_TRUE(s.waitForText("Sei sicuro?")) << s.dump();
    s.sendText("s");
    quit(s);

    const std::string table = readFile(directory.path() / "giocatori.dbf");
    ASSERT_EQ(table.size(), 66u + 2 * 21 + 1);
    EXPECT_EQ(table.substr(66, 21), " Rossi Mario         ");
    EXPECT_EQ(table.substr(87, 21), " Bianchi Anna        ");
}

TEST(DonationAppealInTerminal, ShownInBrightGreenAndAnyKeyReturns) {
    const std::string reason = TmuxSession::unavailableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;
    TemporaryDirectory directory;

    TmuxSession s(directory.path());
    ASSERT_TRUE(s.waitForText(kMenuShown)) << s.dump();
    s.sendText("d");  // entry 18, "Donazione"
    s.sendKeys({"Enter"});
    ASSERT_TRUE(s.waitForText("Perche' DONARE?")) << s.dump();
    const std::vector<std::string> rows = s.screen();
    int row = 0;
    while (row < static_cast<int>(rows.size()) && rows[static_cast<size_t>(row)].find("Perche' DONARE?") == std::string::npos) ++row;
    const auto column = static_cast<int>(rows[static_cast<size_t>(row)].find("Perche' DONARE?"));
    EXPECT_EQ(s.colourAt(row, column), kBrightGreen) << s.dump();
    s.sendText("x");
    quit(s);
}

}  // namespace
}  // namespace griv::testing
