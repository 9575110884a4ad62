// The last-round view through a real terminal: Down, Alt+1 on a red line turns it
// white (colours read back from tmux) and stores 1.0 in the file; Del and "SI"
// remove the game.

#include <gtest/gtest.h>

#include <optional>

#include "platform/runtime/Text.h"
#include "e2e/TournamentDriver.h"
#include "support/Session.h"
#include "support/TmuxSession.h"
#include "support/TournamentTables.h"

namespace griv::testing {
namespace {

const ShownColour kRedCursor{15, 4};   // w+/r: a game without a result, highlighted
const ShownColour kWhiteCursor{0, 7};  // n/w: a game with a result, highlighted
const ShownColour kRed{12, 0};         // r+/n

// Record n of partite.dbf: the flag, both names, risult1 and risult2 as stored.
std::string storedRecord(const std::string& file, int n) {
    const size_t header = static_cast<unsigned char>(file[8]) | static_cast<unsigned char>(file[9]) << 8;
    const size_t length = static_cast<unsigned char>(file[10]) | static_cast<unsigned char>(file[11]) << 8;
    return file.substr(header + static_cast<size_t>(n - 1) * length, 49);
}
int storedCount(const std::string& file) {
    return static_cast<unsigned char>(file[4]) | static_cast<unsigned char>(file[5]) << 8;
}

TEST(GamesBrowserInTerminal, HotKeyTurnsTheLineWhiteAndDelRemovesTheGame) {
    const std::string reason = TmuxSession::unavailableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;

    Session prepared;  // partite.dbf with three games of round 1, in its working directory
    writeGames(prepared.context, threeUnplayedBoards());

    TmuxSession s(prepared.directory.path());
    TournamentDriver menu(s);
    ASSERT_TRUE(menu.chooseEntry(11)) << menu.failure();  // "Visualizza ultimo turno"
    ASSERT_TRUE(s.waitForRow(0, 10, "Incontro")) << s.dump();
    ASSERT_TRUE(s.waitForColour(2, 10, kRedCursor)) << s.dump();

    s.sendKeys({"Down"});
    EXPECT_TRUE(s.waitForColour(3, 10, kRedCursor)) << s.dump();
    EXPECT_EQ(s.colourAt(2, 10), kRed);

    s.sendKeys({"M-1"});
    EXPECT_TRUE(s.waitForRow(3, 52, "1.0 - 0.0")) << s.dump();
    EXPECT_TRUE(s.waitForColour(3, 10, kWhiteCursor)) << s.dump();
    EXPECT_EQ(s.colourAt(3, 69), kWhiteCursor);
    // Game 2 is the second board; its risult1 is in the file at once.
    EXPECT_EQ(storedRecord(readFile(prepared.directory.path() / "partite.dbf"), 2),
              " " + runtime::padded("Bianco 2", 20) + runtime::padded("Nero 2", 20) + " 1.0 0.0");

    s.sendKeys({"DC"});  // Del
    ASSERT_TRUE(s.waitForText("Cancellare la partita ?")) << s.dump();
    s.sendText("s");
    EXPECT_TRUE(s.waitForTextGone("Cancellare la partita ?")) << s.dump();
    EXPECT_TRUE(s.waitForRow(3, 10, "Bianco 3")) << s.dump();

    s.sendKeys({"Escape"});
    EXPECT_TRUE(menu.quit()) << menu.failure();
    const std::string file = readFile(prepared.directory.path() / "partite.dbf");
    EXPECT_EQ(storedCount(file), 2);
    EXPECT_EQ(storedRecord(file, 1).substr(1, 8), "Bianco 1");
    EXPECT_EQ(storedRecord(file, 2).substr(1, 8), "Bianco 3");
}

}  // namespace
}  // namespace griv::testing
