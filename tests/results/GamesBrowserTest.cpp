// The games browser and the two games views on the virtual console: screen text
// and colours, the key scripts of the edge cases, and the bytes of partite.dbf
// and partite.txt.

#include "results/GamesBrowser.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/Text.h"
#include "results/ResultOperations.h"
#include "store/TableCreators.h"
#include "support/MessageShown.h"
#include "support/ScriptedErrorHandler.h"
#include "support/Session.h"
#include "support/TournamentTables.h"
#include "support/Waiting.h"

namespace griv {
namespace {

using runtime::padded;
using screen::attribute;

constexpr screen::Attribute kWhite = attribute(screen::LightGrey, screen::Black);    // w/n
constexpr screen::Attribute kWhiteCursor = attribute(screen::Black, screen::LightGrey);  // n/w
constexpr screen::Attribute kRed = attribute(screen::LightRed, screen::Black);        // r+/n
constexpr screen::Attribute kRedCursor = attribute(screen::White, screen::Red);       // w+/r
constexpr screen::Attribute kLegend = attribute(screen::Yellow, screen::Cyan);        // rg+/gb

using Game = testing::StoredGame;

std::string number(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }
Game game(int i, int round = 1, double points = 0) {
    return {"Bianco " + number(i), "Nero " + number(i), 0, 0, round, points};
}
std::vector<Game> games(int count) {
    std::vector<Game> list;
    for (int i = 1; i <= count; ++i) list.push_back(game(i));
    return list;
}

// The game line as the browser shows it, for results that read as three characters.
std::string line(const Game& g) {
    return padded(g.first, 20) + " " + padded(g.second, 20) + " " + runtime::numberText(*g.result1, 4, 1).substr(1) +
           " - " + runtime::numberText(*g.result2, 4, 1).substr(1) + runtime::numberText(g.round, 3, 0) +
           runtime::numberText(g.totalPoints, 6, 2);
}

class GamesBrowserTest : public ::testing::Test {
protected:
    void SetUp() override { FCREAARCHIVIOPARTITE(session.context); }

    void store(const std::vector<Game>& list) { testing::writeGames(session.context, list); }

    // Runs a view with the keys until it waits for one more; the tables are then closed.
    void runUntilWaiting(void (*view)(Context&), std::vector<int> keys) {
        for (int code : keys) session.backend.key(code);
        testing::runUntilWaiting([&] { view(session.context); });
        tables.closeAll();
    }

    // The data row whose game line is highlighted (screen row), or -1.
    int highlightedRow() const {
        for (int row = 2; row <= 22; ++row) {
            const screen::Attribute a = shown().at(row, 10).attr;
            if (a == kWhiteCursor || a == kRedCursor) return row;
        }
        return -1;
    }
    std::string shownLine(int row) const { return shown().rowText(row, 10, 69); }
    std::string firstName(int row) const { return runtime::trimmed(shown().rowText(row, 10, 29)); }

    int storedGames() {
        tables.open(store::kGamesTable);
        const int count = tables.recordCount();
        tables.close();
        return count;
    }
    // risult1 and risult2 of record n as the file holds them ("1.0 0.0"-like, untrimmed).
    std::string storedResults(int n) const {
        const std::string file = testing::readFile("partite.dbf");
        const size_t header = static_cast<unsigned char>(file[8]) | static_cast<unsigned char>(file[9]) << 8;
        const size_t length = static_cast<unsigned char>(file[10]) | static_cast<unsigned char>(file[11]) << 8;
        return file.substr(header + static_cast<size_t>(n - 1) * length + 41, 8);
    }

    const screen::Screen& shown() const { return session.backend.shown; }

    testing::Session session;
    table::WorkAreas& tables = session.context.tables;
};

// Without a table every field read is a failure of its own: the game line's boxes
// come in the order the line shows the fields, the colour rule's first seat first.
TEST_F(GamesBrowserTest, WithoutATableTheFieldsAreReportedInTheLinesOrder) {
    testing::ScriptedErrorHandler errors(session.context);
    const auto operands = [&] {
        std::vector<std::string> names;
        for (const runtime::Failure& failure : errors.failures) names.push_back(failure.operand);
        errors.failures.clear();
        return names;
    };
    results::gameLine(session.context);
    EXPECT_EQ(operands(), (std::vector<std::string>{"GIOCAT1", "GIOCAT2", "RISULT1", "RISULT2", "TURNO", "TOTPUNTI"}));
    results::gameColours(session.context);
    EXPECT_EQ(operands(), (std::vector<std::string>{"RISULT1", "RISULT2"}));
}

TEST_F(GamesBrowserTest, ScreenCellByCell) {
    // Stored out of board order: the browser shows round 1 by descending totpunti.
    std::vector<Game> list = {game(1, 1, 1.5), game(2, 1, 12.5), game(3, 1, 0)};
    list[1].result1 = 1;  // white line
    store(list);
    runUntilWaiting(FVISUALIZZAULTIMOTURNO, {});

    EXPECT_EQ(shown().rowText(0), std::string(10, ' ') + "Incontro" + std::string(32, ' ') + "Risultato  T  Scac" +
                                      std::string(12, ' '));
    EXPECT_EQ(shown().rowText(1), std::string(80, '-'));
    EXPECT_EQ(shown().rowText(23), std::string(80, '-'));
    EXPECT_EQ(shown().rowText(2), std::string(10, ' ') + line(list[1]) + std::string(10, ' '));
    EXPECT_EQ(shownLine(2), padded("Bianco 02", 20) + " " + padded("Nero 02", 20) + " 1.0 - 0.0  1 12.50");
    EXPECT_EQ(shownLine(3), line(list[0]));
    EXPECT_EQ(shownLine(4), line(list[2]));
    for (int row = 5; row <= 22; ++row) EXPECT_EQ(shown().rowText(row), std::string(80, ' ')) << row;
    EXPECT_EQ(shown().rowText(24), "1-0 (ALT+1)  0-1 (ALT+0)  Patta (ALT+5)  0-0 (ALT+Z)  <ESC>  <CANC>" +
                                       std::string(13, ' '));

    // Colours: the highlight on the first game (white line, so n/w), red lines, slot 1 elsewhere.
    for (int x = 10; x <= 69; ++x) EXPECT_EQ(shown().at(2, x).attr, kWhiteCursor) << x;
    EXPECT_EQ(shown().at(2, 9).attr, kWhite);
    EXPECT_EQ(shown().at(2, 70).attr, kWhite);
    EXPECT_EQ(shown().at(3, 10).attr, kRed);
    EXPECT_EQ(shown().at(4, 69).attr, kRed);
    EXPECT_EQ(shown().at(0, 10).attr, kWhite);
    EXPECT_EQ(shown().at(1, 0).attr, kWhite);
    EXPECT_EQ(shown().at(24, 0).attr, kLegend);
    EXPECT_EQ(shown().at(24, 66).attr, kLegend);
    EXPECT_EQ(shown().at(24, 11).attr, kWhite);  // between the labels: what the clear left
    EXPECT_EQ(shown().at(24, 67).attr, kWhite);
    EXPECT_EQ(shown().cursorRow(), 2);
    EXPECT_EQ(shown().cursorColumn(), 10);
}

TEST_F(GamesBrowserTest, EmptyViewShowsThePhantomGameAndChangesNothing) {
    runUntilWaiting(FVISUALIZZAULTIMOTURNO, {key::Alt1, key::Down, key::Del, 's'});
    EXPECT_EQ(shownLine(2), std::string(41, ' ') + " 0.0 - 0.0  0  0.00");
    EXPECT_EQ(shown().at(2, 10).attr, kRedCursor);
    for (int row = 3; row <= 22; ++row) EXPECT_EQ(shown().rowText(row), std::string(80, ' ')) << row;
    EXPECT_EQ(storedGames(), 0);
    EXPECT_EQ(testing::readFile("partite.dbf").back(), '\x1A');
}

struct ScriptCase {
    const char* title;
    int games;
    std::vector<int> keys;
    int highlightedRow;     // screen row
    int gameOnTheRow;       // its number; 0 for the phantom record
    int firstGameShown;     // on row 2
    int gamesLeft;
};
// A failing case names its script.
void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.title; }

class GamesBrowserScripts : public GamesBrowserTest, public ::testing::WithParamInterface<ScriptCase> {};

std::vector<int> times(int count, int code, std::vector<int> then = {}) {
    std::vector<int> keys(static_cast<size_t>(count), code);
    keys.insert(keys.end(), then.begin(), then.end());
    return keys;
}

TEST_P(GamesBrowserScripts, EndOnTheRightGame) {
    const ScriptCase& c = GetParam();
    store(games(c.games));
    runUntilWaiting(FVISUALIZZAULTIMOTURNO, c.keys);
    EXPECT_EQ(highlightedRow(), c.highlightedRow);
    EXPECT_EQ(firstName(c.highlightedRow), c.gameOnTheRow == 0 ? "" : "Bianco " + number(c.gameOnTheRow));
    EXPECT_EQ(firstName(2), c.firstGameShown == 0 ? "" : "Bianco " + number(c.firstGameShown));
    EXPECT_EQ(storedGames(), c.gamesLeft);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, GamesBrowserScripts,
    ::testing::Values(
        ScriptCase{"UpOnTheFirstGame", 3, {key::Up}, 2, 1, 1, 3},
        ScriptCase{"DownOnTheLastGame", 3, times(4, key::Down), 4, 3, 1, 3},
        ScriptCase{"PageDownWithTheLastOnScreen", 3, {key::PgDn}, 4, 3, 1, 3},
        ScriptCase{"PageUpWithTheFirstOnScreen", 3, {key::Down, key::Down, key::PgUp}, 2, 1, 1, 3},
        ScriptCase{"PageDownFromTheFifthRowOfThirty", 30, times(4, key::Down, {key::PgDn}), 6, 14, 10, 30},
        ScriptCase{"DownScrollsOnTheLastDataRow", 30, times(21, key::Down), 22, 22, 2, 30},
        ScriptCase{"DeletionOnTheTenthDataRow", 30, times(9, key::Down, {key::Del, 's'}), 11, 11, 1, 29},
        ScriptCase{"DeletionAfterScrolling", 30, times(25, key::Down, {key::Del, 's'}), 22, 21, 1, 29},
        ScriptCase{"DeletionWithFewerThanTenLeft", 10, times(9, key::Down, {key::Del, 's'}), 10, 9, 1, 9},
        ScriptCase{"DeletingTheOnlyGame", 1, {key::Del, 's'}, 2, 0, 0, 0},
        ScriptCase{"DeletionAnsweredNo", 3, {key::Down, key::Del, key::Enter}, 3, 2, 1, 3},
        ScriptCase{"DeletionAnsweredEsc", 3, {key::Down, key::Del, key::Esc}, 3, 2, 1, 3},
        ScriptCase{"OtherKeysDoNothing", 3,
                   {key::Enter, key::Left, key::Right, key::Home, key::End, 'a', key::F1, key::CtrlPgDn}, 2, 1, 1, 3}),
    [](const ::testing::TestParamInfo<ScriptCase>& param) { return std::string(param.param.title); });

TEST_F(GamesBrowserTest, DeletionAnsweredNoLeavesTheScreenAsItWas) {
    store(games(3));
    runUntilWaiting(FVISUALIZZAULTIMOTURNO, {key::Down});
    const screen::Screen before = shown();
    runUntilWaiting(FVISUALIZZAULTIMOTURNO, {key::Down, key::Del, key::Enter});
    for (int row = 0; row < screen::kRows; ++row) {
        EXPECT_EQ(shown().rowText(row), before.rowText(row)) << row;
        for (int x = 0; x < screen::kColumns; ++x) ASSERT_EQ(shown().at(row, x).attr, before.at(row, x).attr) << row << "," << x;
    }
}

TEST_F(GamesBrowserTest, DeleteAsksFirst) {
    store(games(3));
    runUntilWaiting(FVISUALIZZAULTIMOTURNO, {key::Del});
    EXPECT_TRUE(testing::showsMessage(shown(), {"Cancellare la partita ?"}));
}

// Each hot key is in the file as soon as its key is handled, and the line takes its colour.
TEST_F(GamesBrowserTest, HotKeysStoreTheResultAtOnce) {
    store(games(2));
    struct Step {
        int key;
        const char* stored;  // risult1 and risult2 of game 2
        const char* shownResult;
        screen::Attribute colour;
    };
    const Step steps[] = {
        {key::Alt1, " 1.0 0.0", "1.0 - 0.0", kWhiteCursor},  // a red line turns white
        {key::Alt0, " 0.0 1.0", "0.0 - 1.0", kWhiteCursor},  // overwritten without a question
        {key::Alt5, " 0.5 0.5", "0.5 - 0.5", kWhiteCursor},
        {key::AltZ, " 0.0 0.0", "0.0 - 0.0", kRedCursor},    // and red again
    };
    std::vector<int> keys = {key::Down};
    for (const Step& s : steps) {
        keys.push_back(s.key);
        runUntilWaiting(FVISUALIZZAULTIMOTURNO, keys);
        EXPECT_EQ(storedResults(2), s.stored) << s.key;
        EXPECT_EQ(storedResults(1), " 0.0 0.0");
        EXPECT_EQ(shown().rowText(3, 52, 60), s.shownResult);
        EXPECT_EQ(shown().at(3, 10).attr, s.colour);
        // The stored result carries over to the next run: start it from the stored state.
        keys = {key::Down};
    }
}

TEST_F(GamesBrowserTest, AResultLongerThanThreeCharactersWidensOnlyTheFirstGame) {
    std::vector<Game> list = games(2);
    list[0].result1 = 10;
    list[1].result1 = 10;
    store(list);
    runUntilWaiting(FVISUALIZZAULTIMOTURNO, {});
    // Measured on the first game: 61 wide, left margin 9.
    EXPECT_EQ(shown().rowText(0, 0, 17), std::string(9, ' ') + "Incontro" + " ");
    EXPECT_EQ(shown().rowText(2, 9, 69), padded("Bianco 01", 20) + " " + padded("Nero 01", 20) + " 10.0 - 0.0  1  0.00");
    EXPECT_EQ(shown().at(2, 69).attr, kWhiteCursor);
    EXPECT_EQ(shown().at(2, 70).attr, kWhite);

    // Measured on a first game of three-character results: 60 wide, the long line cut at 60.
    list[0].result1 = 1;
    store(list);
    runUntilWaiting(FVISUALIZZAULTIMOTURNO, {});
    EXPECT_EQ(shownLine(3), padded("Bianco 02", 20) + " " + padded("Nero 02", 20) + " 10.0 - 0.0  1  0.0");
    EXPECT_EQ(shown().at(3, 70).byte, ' ');
}

TEST_F(GamesBrowserTest, LastRoundViewShowsExactlyTheHighestRoundInBoardOrder) {
    store({game(1, 1, 0), game(2, 1, 0), game(3, 2, 0.5), game(4, 2, 1.5), game(5, 2, 0.5), game(6, 1, 3)});
    runUntilWaiting(FVISUALIZZAULTIMOTURNO, {});
    EXPECT_EQ(firstName(2), "Bianco 04");  // highest totpunti first
    EXPECT_EQ(firstName(3), "Bianco 03");  // equal totpunti: in the order appended
    EXPECT_EQ(firstName(4), "Bianco 05");
    EXPECT_EQ(firstName(5), "");
    EXPECT_EQ(highlightedRow(), 2);
}

TEST_F(GamesBrowserTest, DeletingTheWholeLastRoundMakesTheRoundBeforeTheLast) {
    store({game(1, 1, 0), game(2, 1, 0), game(3, 2, 0)});
    runUntilWaiting(FVISUALIZZAULTIMOTURNO, {key::Del, 's'});
    EXPECT_EQ(highlightedRow(), 2);
    EXPECT_EQ(firstName(2), "");  // round 2 is empty now
    runUntilWaiting(FVISUALIZZAULTIMOTURNO, {});
    EXPECT_EQ(firstName(2), "Bianco 01");
    EXPECT_EQ(firstName(3), "Bianco 02");
}

// Bytes 2 and 3 of temp.ntx count the header writes of the open index: the
// board-order build writes 1, the deletion's pack rebuilds it (2), and the view's
// closing pack once more (3).
TEST_F(GamesBrowserTest, TheDeletionsPackCountsInTheIndexHeader) {
    store(games(3));
    session.backend.keys({key::Down, key::Del, 's', key::Esc});
    FVISUALIZZAULTIMOTURNO(session.context);
    EXPECT_EQ(storedGames(), 2);
    const std::string index = testing::readFile("temp.ntx");
    ASSERT_GE(index.size(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(index[2]) | static_cast<unsigned char>(index[3]) << 8, 3);
}

TEST_F(GamesBrowserTest, AViewPacksAGameStillMarked) {
    store(games(3));
    tables.open(store::kGamesTable);
    tables.goTo(2);
    tables.markDeleted();
    tables.close();
    session.backend.key(key::Esc);
    FVISUALIZZAULTIMOTURNO(session.context);
    EXPECT_FALSE(tables.isOpen());
    EXPECT_EQ(storedGames(), 2);
}

TEST_F(GamesBrowserTest, AllGamesViewInBoardOrderThenTheReportInRecordOrder) {
    std::vector<Game> list = {game(1, 2, 0), game(2, 1, 0.5), game(3, 1, 2.5), game(4, 3, 0)};
    list[0].result1 = 1;
    store(list);
    runUntilWaiting(FVISUALIZZAPARTITE, {});
    EXPECT_EQ(firstName(2), "Bianco 03");
    EXPECT_EQ(firstName(3), "Bianco 02");
    EXPECT_EQ(firstName(4), "Bianco 01");
    EXPECT_EQ(firstName(5), "Bianco 04");

    // Alt+0 on the second board (game 2), then Esc: the report, then the notice.
    runUntilWaiting(FVISUALIZZAPARTITE, {key::Down, key::Alt0, key::Esc});
    std::string expected;
    const std::string results[] = {" 1.0  0.0 ", " 0.0  1.0 ", " 0.0  0.0 ", " 0.0  0.0 "};
    for (size_t i = 0; i < list.size(); ++i) {
        expected += "\r\n " + padded(list[i].first, 20) + " " + padded(list[i].second, 20) + " " + results[i] +
                    runtime::numberText(list[i].round, 3, 0) + " ";
    }
    expected += '\x1A';
    EXPECT_EQ(testing::readFile("partite.txt"), expected);
    EXPECT_EQ(expected.size(), 4 * (2 + 57) + 1u);
    EXPECT_TRUE(testing::showsMessage(shown(), {"Le partite sono state memorizzate nel file PARTITE.TXT."}));
    EXPECT_EQ(shown().rowText(0, 10, 17), "Incontro");  // the notice stands over the browser's last screen

    session.backend.keys({key::Esc, key::Enter});
    FVISUALIZZAPARTITE(session.context);
    EXPECT_TRUE(session.backend.scriptDone());
    EXPECT_FALSE(tables.isOpen());
}

TEST_F(GamesBrowserTest, AllGamesViewOfAnEmptyTableWritesAReportWithoutLines) {
    session.backend.keys({key::Esc, key::Enter});
    FVISUALIZZAPARTITE(session.context);
    EXPECT_TRUE(session.backend.scriptDone());
    EXPECT_EQ(testing::readFile("partite.txt"), "\x1A");
}

TEST_F(GamesBrowserTest, BrowserLeavesThePointerOnTheHighlightedGame) {
    store(games(5));
    tables.open(store::kGamesTable);
    session.backend.keys({key::Down, key::Down, key::Esc});
    FVISUALIZZAPARTITEEATTENDEPUNTEGGIO(session.context);
    EXPECT_TRUE(tables.isOpen());
    EXPECT_EQ(tables.recordNumber(), 3);
    tables.close();
}

}  // namespace
}  // namespace griv
