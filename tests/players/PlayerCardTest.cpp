// FSCHEDAGIOCATORE end to end on the virtual console: the pick in the table view,
// the games list and "scheda.txt".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/Number.h"
#include "players/PlayerOperations.h"
#include "support/ScriptedErrorHandler.h"
#include "support/Session.h"
#include "support/TournamentTables.h"
#include "support/Utf8Text.h"
#include "support/Waiting.h"

namespace griv::players {
namespace {

using screen::attribute;
using testing::playerName;
using testing::storedGame;

// Light grey on black is the plain colour of the lists.
constexpr screen::Attribute kWhite = attribute(screen::LightGrey, screen::Black);
// Black on light grey marks the current cell in both the table view and the games list;
// highlighted looks for it.
constexpr screen::Attribute kInverse = attribute(screen::Black, screen::LightGrey);
constexpr screen::Attribute kGreen = attribute(screen::LightGreen, screen::Black);
constexpr screen::Attribute kYellow = attribute(screen::Yellow, screen::Black);

// Register order Marco, Anna, Zeta, anna; name order Anna, Marco, Zeta, anna.
std::vector<std::string> players() {
    // As the rowText(3 + i, 30, 49) checks show, each playerName fills 20 columns.
    return {playerName("Marco"), playerName("Anna"), playerName("Zeta"), playerName("anna")};
}
// Anna plays in records 1, 3 and 5, Marco in 1 and 3, anna in 2 and 4, and Zeta in 2, 4 and 5.
// Record 4 has no result.
std::vector<testing::StoredGame> games() {
    return {storedGame("Anna", "Marco", 1, 0, 1), storedGame("Zeta", "anna", 0.5, 0.5, 1),
            storedGame("Marco", "Anna", 0, 1, 2), testing::unplayedGame("anna", "Zeta", 2),
            storedGame("Anna", "Zeta", 0.5, 0.5, 3)};
}

// One line of scheda.txt: CR LF, a blank, both names, the two results and the round in the widths
// that numberText is given, then a blank.
std::string reportLine(std::string_view first, std::string_view second, double result1, double result2, int round) {
    return "\r\n " + playerName(first) + " " + playerName(second) + " " + runtime::numberText(result1, 4, 1) + " " +
           runtime::numberText(result2, 4, 1) + " " + runtime::numberText(round, 3, 0) + " ";
}

class PlayerCardTest : public ::testing::Test {
protected:
    testing::Session session;

    // Every test starts from these tables; some write them again with other content.
    void SetUp() override { testing::writeTournament(session.context, players(), games()); }

    // The whole operation with these keys, then Enter for the done notice.
    void run(std::initializer_list<int> keys) {
        // The Enter at the end answers the done notice.
        session.backend.keys(keys).key(key::Enter);
        FSCHEDAGIOCATORE(session.context);
        // scriptDone shows that every scripted key was read.
        EXPECT_TRUE(session.backend.scriptDone());
    }
    // The screen at the wait after `keys`.
    const screen::Screen& shownAfter(std::initializer_list<int> keys) {
        session.backend.keys(keys);
        // The operation runs until it waits on a key the script no longer holds, and the screen at
        // that wait is returned.
        testing::runUntilWaiting([&] { FSCHEDAGIOCATORE(session.context); });
        session.context.tables.closeAll();  // left open where the script ran out
        return session.backend.shown;
    }
    // Screen columns of the highlighted cells on a row.
    static std::vector<int> highlighted(const screen::Screen& shown, int row) {
        // Columns where the cell has the highlight colour, from 0 to kColumns - 1.
        std::vector<int> columns;
        for (int x = 0; x < screen::kColumns; ++x) {
            if (shown.at(row, x).attr == kInverse) columns.push_back(x);
        }
        return columns;
    }
    // Both ends included: range(30, 49) holds 20 columns.
    static std::vector<int> range(int from, int to) {
        std::vector<int> columns;
        for (int x = from; x <= to; ++x) columns.push_back(x);
        return columns;
    }
};

TEST_F(PlayerCardTest, TheRegisterInNameOrder) {
    const screen::Screen& shown = shownAfter({});
    EXPECT_EQ(testing::utf8Row(shown, 0), "╔" + testing::repeated("═", 78) + "╗");
    EXPECT_EQ(testing::utf8Row(shown, 24), "╚" + testing::repeated("═", 78) + "╝");
    // The heading NOMINATIVO starts at column 30, where the name column begins.
    EXPECT_EQ(shown.rowText(1, 1, 78), std::string(29, ' ') + "NOMINATIVO" + std::string(39, ' '));
    EXPECT_EQ(testing::utf8Row(shown, 2, 1, 78), testing::repeated("═", 78));
    const char* order[] = {"Anna", "Marco", "Zeta", "anna"};
    for (int i = 0; i < 4; ++i) {
        // Columns 1 to 29 stay blank left of each name.
        EXPECT_EQ(shown.rowText(3 + i, 1, 29), std::string(29, ' '));
        EXPECT_EQ(shown.rowText(3 + i, 30, 49), playerName(order[i]));
    }
    // Only four players, so the row after them is blank.
    EXPECT_EQ(shown.rowText(7, 1, 78), std::string(78, ' '));
    // The cursor starts on the first name in name order, Anna.
    EXPECT_EQ(highlighted(shown, 3), range(30, 49));
}

TEST_F(PlayerCardTest, TheGamesListOfThePickedPlayer) {
    const screen::Screen& shown = shownAfter({key::Enter});  // Anna
    // The frame in bright yellow.
    EXPECT_EQ(shown.rowText(3, 3, 76), std::string(74, '-'));
    EXPECT_EQ(shown.rowText(23, 3, 76), std::string(74, '-'));
    for (int row = 4; row <= 22; ++row) {
        EXPECT_EQ(shown.at(row, 3).byte, '|');
        EXPECT_EQ(shown.at(row, 76).byte, '|');
        EXPECT_EQ(shown.at(row, 3).attr, kYellow);
    }
    EXPECT_EQ(shown.at(3, 40).attr, kYellow);
    // The rows outside the frame stay blank.
    for (int row : {0, 1, 2, 24}) EXPECT_EQ(shown.rowText(row), std::string(80, ' ')) << row;
    // Headings and the line.
    EXPECT_EQ(shown.rowText(4, 4, 75), std::string(7, ' ') + "Giocatore 1" + std::string(10, ' ') + "Giocatore 2" +
                                            std::string(10, ' ') + "RISULTATO" + " " + "Turno" + std::string(8, ' '));
    EXPECT_EQ(shown.rowText(5, 4, 75), std::string(72, '-'));
    // Anna's three games, in record order, with her name in green in either seat.
    EXPECT_EQ(shown.rowText(6, 4, 75), std::string(7, ' ') + playerName("Anna") + "|" + playerName("Marco") + "|" +
                                            "1.0 - 0.0" + "|" + "    1" + std::string(8, ' '));
    EXPECT_EQ(shown.rowText(7, 11, 67), playerName("Marco") + "|" + playerName("Anna") + "|0.0 - 1.0|    2");
    EXPECT_EQ(shown.rowText(8, 11, 67), playerName("Anna") + "|" + playerName("Zeta") + "|0.5 - 0.5|    3");
    EXPECT_EQ(shown.rowText(9, 4, 75), std::string(27, ' ') + "|" + std::string(20, ' ') + "|" + std::string(9, ' ') +
                                            "|" + std::string(13, ' '));
    // Columns 11 to 30 are the first seat and 32 to 51 the second. Anna is green in game one
    // (first seat) and game three (first seat), and Marco's name stays white.
    for (int x = 11; x <= 30; ++x) {
        EXPECT_EQ(shown.at(6, x).attr, kGreen) << x;
        EXPECT_EQ(shown.at(7, x).attr, kWhite) << x;
        EXPECT_EQ(shown.at(8, x).attr, kGreen) << x;
    }
    for (int x = 32; x <= 51; ++x) {
        EXPECT_EQ(shown.at(6, x).attr, kWhite) << x;
        EXPECT_EQ(shown.at(7, x).attr, kGreen) << x;
    }
    // The separators, the results column and the headings stay in the plain colour.
    EXPECT_EQ(shown.at(6, 31).attr, kWhite);
    EXPECT_EQ(shown.at(6, 55).attr, kWhite);
    EXPECT_EQ(shown.at(4, 11).attr, kWhite);
    // The current cell: the round number of the first game.
    EXPECT_EQ(highlighted(shown, 6), range(65, 67));
}

TEST_F(PlayerCardTest, EscInTheViewPicksLikeEnter) {
    // Down moves to Marco, Esc picks him, Esc leaves his games list and the Enter from run closes
    // the notice. The report holds only Marco's two games.
    run({key::Down, key::Esc, key::Esc});  // Marco
    EXPECT_EQ(testing::readFile("scheda.txt"),
              reportLine("Anna", "Marco", 1, 0, 1) + reportLine("Marco", "Anna", 0, 1, 2) + "\x1A");
    // Picking with Enter instead writes the same file again.
    run({key::Down, key::Enter, key::Esc});
    EXPECT_EQ(testing::readFile("scheda.txt"),
              reportLine("Anna", "Marco", 1, 0, 1) + reportLine("Marco", "Anna", 0, 1, 2) + "\x1A");
}

TEST_F(PlayerCardTest, TheReportHoldsOnlyTheChosenPlayersGames) {
    // Moving the cursor in the games list does not change what the report holds.
    run({key::Enter, key::Down, key::Down, key::Esc});  // Anna, the cursor on her last game
    EXPECT_EQ(testing::readFile("scheda.txt"), reportLine("Anna", "Marco", 1, 0, 1) +
                                                   reportLine("Marco", "Anna", 0, 1, 2) +
                                                   reportLine("Anna", "Zeta", 0.5, 0.5, 3) + "\x1A");
    // Names that differ only in case are different players; a game without a result lists 0.0.
    run({key::CtrlPgDn, key::Enter, key::Esc});  // anna
    EXPECT_EQ(testing::readFile("scheda.txt"),
              reportLine("Zeta", "anna", 0.5, 0.5, 1) + reportLine("anna", "Zeta", 0, 0, 2) + "\x1A");
}

TEST_F(PlayerCardTest, OnlyTheArrowsMoveAndOnlyEscLeaves) {
    // In the games list none of these keys moves the cursor, and neither Enter nor 'x' leaves. The
    // current cell stays on the first game's round.
    const screen::Screen& still = shownAfter({key::Enter, key::PgDn, key::PgUp, key::Home, key::End, key::Enter,
                                              key::CtrlPgDn, 'x'});
    EXPECT_EQ(highlighted(still, 6), range(65, 67));
    EXPECT_TRUE(highlighted(still, 7).empty());
    // From the round column, Left reaches the results (53 to 61), then the second seat and then
    // the first seat (11 to 30). The fourth Left stays on the first seat, and Right from the round
    // stays on the round.
    EXPECT_EQ(highlighted(shownAfter({key::Enter, key::Left}), 6), range(53, 61));
    EXPECT_EQ(highlighted(shownAfter({key::Enter, key::Right}), 6), range(65, 67));
    EXPECT_EQ(highlighted(shownAfter({key::Enter, key::Left, key::Left, key::Left, key::Left}), 6), range(11, 30));
    // The third Down stops at row 8, Anna's last game, and Up from game two returns to row 6.
    EXPECT_EQ(highlighted(shownAfter({key::Enter, key::Down, key::Down, key::Down}), 8), range(65, 67));
    EXPECT_EQ(highlighted(shownAfter({key::Enter, key::Down, key::Up}), 6), range(65, 67));
}

// Twenty games fill rows 6 to 22, which hold 17 lines. Seventeen Downs from game one reach game
// 18, so the list has scrolled by one: round 2 on top, round 18 on the bottom row and highlighted.
TEST_F(PlayerCardTest, MoreGamesThanRowsScroll) {
    std::vector<testing::StoredGame> many;
    for (int round = 1; round <= 20; ++round) many.push_back(storedGame("Anna", "Marco", 1, 0, round));
    testing::writeTournament(session.context, players(), many);
    const screen::Screen& shown = shownAfter({key::Enter, key::Down, key::Down, key::Down, key::Down, key::Down,
                                              key::Down, key::Down, key::Down, key::Down, key::Down, key::Down,
                                              key::Down, key::Down, key::Down, key::Down, key::Down, key::Down});
    EXPECT_EQ(shown.rowText(6, 65, 67), "  2");
    EXPECT_EQ(shown.rowText(22, 65, 67), " 18");
    EXPECT_EQ(highlighted(shown, 22), range(65, 67));
}

TEST_F(PlayerCardTest, AnEmptyRegisterPicksTwentyBlanks) {
    // A register with no records, while the games stay as before.
    testing::writeTournament(session.context, {}, games());
    const screen::Screen& view = shownAfter({});
    EXPECT_EQ(view.rowText(3, 30, 49), std::string(20, ' '));
    // The one blank row is current and can be picked.
    EXPECT_EQ(highlighted(view, 3), range(30, 49));
    // The games list shows the phantom record's line only.
    const screen::Screen& list = shownAfter({key::Esc});
    // The picked blank name matches no game. The one line shows blank names, 0.0 results and round
    // 0.
    EXPECT_EQ(list.rowText(6, 11, 67), std::string(20, ' ') + "|" + std::string(20, ' ') + "|0.0 - 0.0|    0");
    EXPECT_EQ(list.rowText(7, 11, 67), std::string(20, ' ') + "|" + std::string(20, ' ') + "|" + std::string(9, ' ') +
                                            "|     ");
    // The blank pick matches no game, so the report is only its end byte.
    run({key::Enter, key::Esc});
    EXPECT_EQ(testing::readFile("scheda.txt"), "\x1A");
}

TEST_F(PlayerCardTest, ThePlayersTablesAreLeftAsTheyWere) {
    // Both files are read after SetUp wrote them; the operation must only read them.
    const std::string register_ = testing::readFile("giocatori.dbf");
    const std::string stored = testing::readFile("partite.dbf");
    run({key::Enter, key::Down, key::Esc});
    EXPECT_EQ(testing::readFile("giocatori.dbf"), register_);
    EXPECT_EQ(testing::readFile("partite.dbf"), stored);
    // Every table is closed when the operation returns.
    EXPECT_FALSE(session.context.tables.isOpen());
}

TEST_F(PlayerCardTest, TheDoneNotice) {
    // Enter picks Anna and Esc leaves her list, so the wait found is the done notice.
    const screen::Screen& shown = shownAfter({key::Enter, key::Esc});
    int row = 0;
    while (row < screen::kRows && shown.rowText(row).find("Le partite") == std::string::npos) ++row;
    ASSERT_LT(row, screen::kRows);
    const std::string text = shown.rowText(row);
    EXPECT_NE(text.find("Le partite sono state memorizzate nel file SCHEDA.TXT."), std::string::npos);
    // The notice text is yellow on green, from its first letter.
    EXPECT_EQ(shown.at(row, static_cast<int>(text.find("Le"))).attr, attribute(screen::Yellow, screen::Green));
    // Anna's three games at 59 bytes each plus the end byte: 2 + 1 + 20 + 1 + 20 + 1 + 4 + 1 + 4 +
    // 1 + 3 + 1 = 59.
    EXPECT_EQ(testing::readFile("scheda.txt").size(), 3u * 59 + 1);
}

TEST_F(PlayerCardTest, AMissingRegisterFailsAtItsOpen) {
    // SetUp wrote the register; removing it makes its open fail.
    std::filesystem::remove("giocatori.dbf");
    testing::ScriptedErrorHandler errors(session.context);  // "Default" to every failure
    run({key::Enter, key::Esc});
    ASSERT_FALSE(errors.failures.empty());
    // The first failure is code 1001, with the register's file name as operand.
    EXPECT_EQ(errors.codes().front(), 1001);
    EXPECT_EQ(errors.failures.front().operand, "giocatori.dbf");
    EXPECT_FALSE(session.context.tables.isOpen());
}

// Without tables every field read is a failure of its own: the boxes come in the
// order of the columns, the first seat's result before the second's.
TEST_F(PlayerCardTest, AnEmptyDirectoryReportsTheFieldsInTheColumnsOrder) {
    // With both tables gone, every field read fails on its own. The handler's answer lets the
    // operation carry on to the next read.
    std::filesystem::remove("giocatori.dbf");
    std::filesystem::remove("partite.dbf");
    testing::ScriptedErrorHandler errors(session.context);
    run({key::Enter, key::Esc});
    std::vector<std::string> results;
    for (const runtime::Failure& failure : errors.failures) {
        // rfind(..., 0) == 0 is a prefix test, keeping the failures whose operand starts with
        // RISULT.
        if (failure.operand.rfind("RISULT", 0) == 0) results.push_back(failure.operand);
    }
    ASSERT_GE(results.size(), 2u);
    // Taken two at a time, each pair must be RISULT1 then RISULT2.
    for (size_t i = 0; i + 1 < results.size(); i += 2) {
        EXPECT_EQ(results[i], "RISULT1") << i;
        EXPECT_EQ(results[i + 1], "RISULT2") << i;
    }
}

}  // namespace
}  // namespace griv::players
