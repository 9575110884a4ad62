// FCLASSIFICA end to end on the virtual console: the standings view, the table
// `classifica` and the report "classifica.txt".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/Number.h"
#include "standings/StandingsOperations.h"
#include "support/ScriptedErrorHandler.h"
#include "support/Session.h"
#include "support/TournamentTables.h"
#include "support/Utf8Text.h"
#include "support/Waiting.h"

namespace griv::standings {
namespace {

using screen::attribute;
using testing::playerName;
using testing::storedGame;
using testing::unplayedGame;

// The view's colours: the whole screen in kWhite except the current record's name, which is in
// kInverse.
constexpr screen::Attribute kWhite = attribute(screen::LightGrey, screen::Black);
constexpr screen::Attribute kInverse = attribute(screen::Black, screen::LightGrey);

// The table is a 130-byte header, then 41-byte records (a blank first byte, the 20-character name
// and two 10-character numbers), then one end byte.
constexpr size_t kHeaderLength = 130;
constexpr size_t kRecordLength = 41;

// Numbers are written as the table and report store them, 10 wide with 2 decimals and
// right-aligned, so 1.5 is "      1.50".
std::string numberField(double value) { return runtime::numberText(value, 10, 2); }
const std::string kBlankNumber(10, ' ');

// A standings record as stored; `buchholz` is "" for a field never written.
std::string standingsRecord(std::string_view name, double points, std::optional<double> buchholz) {
    // A record is 1 + 20 + 10 + 10 = 41 bytes; a Buchholz never written is 10 blanks.
    return " " + playerName(name) + numberField(points) + (buchholz ? numberField(*buchholz) : kBlankNumber);
}
// A line of the report.
std::string reportLine(std::string_view name, double points, double buchholz) {
    // Each report line opens with CR LF and holds the name and totals between single blanks, 2 + 1
    // + 20 + 1 + 10 + 1 + 10 + 1 = 46 bytes.
    return "\r\n " + playerName(name) + " " + numberField(points) + " " + numberField(buchholz) + " ";
}

std::vector<std::string> worked() { return {playerName("A"), playerName("B"), playerName("C"), playerName("D")}; }
std::vector<testing::StoredGame> workedGames() {
    // Two rounds after which C and D have 1.5 points, A has 1 and B has 0.
    return {storedGame("A", "B", 1, 0, 1), storedGame("C", "D", 0.5, 0.5, 1), storedGame("C", "A", 1, 0, 2),
            storedGame("D", "B", 1, 0, 2)};
}

class StandingsTest : public ::testing::Test {
protected:
    // One session serves the whole test, so the tables and files of an earlier call are still
    // there for the next.
    testing::Session session;

    void tournament(const std::vector<std::string>& names, const std::vector<testing::StoredGame>& games) {
        // Writes the tables that FCLASSIFICA reads; tests call it again to start over with other
        // data.
        testing::writeTournament(session.context, names, games);
    }
    // The whole operation: `viewKeys` in the standings view (ending with Enter or
    // Esc), then Enter for the done notice.
    void run(std::initializer_list<int> viewKeys = {key::Esc}) {
        // Enter is added for the done notice; scriptDone then confirms that every scripted key was
        // taken.
        session.backend.keys(viewKeys).key(key::Enter);
        FCLASSIFICA(session.context);
        EXPECT_TRUE(session.backend.scriptDone());
    }
    // The standings view as it waits for its first key.
    const screen::Screen& view() {
        // Runs until the operation waits for input with nothing scripted, then returns what the
        // terminal shows at that point.
        testing::runUntilWaiting([&] { FCLASSIFICA(session.context); });
        session.context.tables.closeAll();  // left open where the script ran out
        return session.backend.shown;
    }
    std::string records() const {
        const std::string file = testing::readFile("classifica.dbf");
        // Drops the header and the final end byte; a file no longer than its header gives no
        // records.
        return file.size() > kHeaderLength ? file.substr(kHeaderLength, file.size() - kHeaderLength - 1) : "";
    }
    // Columns 17 to 36 are the view's name field.
    static std::string nameOnRow(const screen::Screen& shown, int row) { return shown.rowText(row, 17, 36); }
};

TEST_F(StandingsTest, TheWorkedExample) {
    tournament(worked(), workedGames());
    const screen::Screen& shown = view();
    // Rows 3 to 6 list the players in standings order; C and D tie on points, and C's Buchholz of
    // 2.5 beats D's 1.5.
    EXPECT_EQ(nameOnRow(shown, 3), playerName("C"));
    EXPECT_EQ(nameOnRow(shown, 4), playerName("D"));
    EXPECT_EQ(nameOnRow(shown, 5), playerName("A"));
    EXPECT_EQ(nameOnRow(shown, 6), playerName("B"));
    // Row 7, past the last record, shows only the two column separators at 38 and 51.
    EXPECT_EQ(shown.rowText(7, 1, 78), std::string(37, ' ') + "\xB3" + std::string(12, ' ') + "\xB3" +
                                            std::string(27, ' '));
    // The cursor starts on the leader, so the leader's name is in inverse.
    for (int x = 17; x <= 36; ++x) EXPECT_EQ(shown.at(3, x).attr, kInverse) << x;

    testing::Session& s = session;
    // view() stopped at the first key; this second run goes through, with Esc for the view and
    // Enter for the notice.
    s.backend.keys({key::Esc, key::Enter});
    FCLASSIFICA(s.context);
    // Records in register order, as appended.
    EXPECT_EQ(records(), standingsRecord("A", 1, 1.5) + standingsRecord("B", 0, 2.5) + standingsRecord("C", 1.5, 2.5) +
                             standingsRecord("D", 1.5, 1.5));
    const std::string file = testing::readFile("classifica.dbf");
    ASSERT_EQ(file.size(), kHeaderLength + 4 * kRecordLength + 1);
    // Byte 4 is the low byte of the record count.
    EXPECT_EQ(file[4], 4);  // the record count
    EXPECT_EQ(file.back(), '\x1A');
    // Field names sit in 11-byte zero-padded slots, GIOCAT at offset 32 and BUCHHOLZ 64 bytes
    // later at 96.
    EXPECT_EQ(file.substr(32, 11), std::string("GIOCAT\0\0\0\0\0", 11));
    EXPECT_EQ(file.substr(96, 11), std::string("BUCHHOLZ\0\0\0", 11));
    // The report in standings order.
    EXPECT_EQ(testing::readFile("classifica.txt"), reportLine("C", 1.5, 2.5) + reportLine("D", 1.5, 1.5) +
                                                       reportLine("A", 1, 1.5) + reportLine("B", 0, 2.5) + "\x1A");
}

TEST_F(StandingsTest, TheStandingsViewCellByCell) {
    tournament(worked(), workedGames());
    const screen::Screen& shown = view();
    // The double frame along the screen's edge.
    EXPECT_EQ(testing::utf8Row(shown, 0), "╔" + testing::repeated("═", 78) + "╗");
    EXPECT_EQ(testing::utf8Row(shown, 24), "╚" + testing::repeated("═", 78) + "╝");
    for (int row = 1; row <= 23; ++row) {
        // The side bars are checked by their screen byte.
        EXPECT_EQ(shown.at(row, 0).byte, 0xBA) << row;
        EXPECT_EQ(shown.at(row, 79).byte, 0xBA) << row;
    }
    // Headings at 17, 40 and 53; the separator places blank.
    EXPECT_EQ(shown.rowText(1, 1, 78), std::string(16, ' ') + "GIOCAT" + std::string(17, ' ') + "TOTPUNTI" +
                                            std::string(5, ' ') + "BUCHHOLZ" + std::string(18, ' '));
    // The line: ═ from 1 to 78, ╤ at 38 and 51.
    EXPECT_EQ(testing::utf8Row(shown, 2, 1, 78),
              testing::repeated("═", 37) + "╤" + testing::repeated("═", 12) + "╤" + testing::repeated("═", 27));
    // Data rows: name 17 to 36, │ at 38, points right-aligned in 40 to 49, │ at 51, Buchholz 53 to 62.
    const char* expected[] = {"C", "      1.50", "      2.50", "D", "      1.50", "      1.50",
                              "A", "      1.00", "      1.50", "B", "      0.00", "      2.50"};
    // Each row holds name, separator, points, separator, Buchholz, in the standings order C, D, A,
    // B.
    for (int r = 0; r < 4; ++r) {
        const int row = 3 + r;
        EXPECT_EQ(shown.rowText(row, 1, 16), std::string(16, ' '));
        EXPECT_EQ(shown.rowText(row, 17, 36), playerName(expected[3 * r]));
        EXPECT_EQ(shown.rowText(row, 37, 39), " \xB3 ");
        EXPECT_EQ(shown.rowText(row, 40, 49), expected[3 * r + 1]);
        EXPECT_EQ(shown.rowText(row, 50, 52), " \xB3 ");
        EXPECT_EQ(shown.rowText(row, 53, 62), expected[3 * r + 2]);
        EXPECT_EQ(shown.rowText(row, 63, 78), std::string(16, ' '));
    }
    // Colours: white on black everywhere but the current cell, the leader's name.
    for (int row = 0; row <= 24; ++row) {
        for (int x = 0; x <= 79; ++x) {
            const bool current = row == 3 && x >= 17 && x <= 36;
            EXPECT_EQ(shown.at(row, x).attr, current ? kInverse : kWhite) << row << "," << x;
        }
    }
    // The cursor is hidden while the view is shown.
    EXPECT_EQ(shown.cursorShape(), screen::CursorShape::None);
}

TEST_F(StandingsTest, AnEmptyRegister) {
    // There are games but no players, and the view still shows one empty row.
    tournament({}, {storedGame("A", "B", 1, 0)});
    const screen::Screen& shown = view();
    EXPECT_EQ(shown.rowText(1, 17, 62), "GIOCAT" + std::string(17, ' ') + "TOTPUNTI" + std::string(5, ' ') + "BUCHHOLZ" +
                                            std::string(2, ' '));
    EXPECT_EQ(shown.at(2, 38).byte, 0xD1);
    // That single row has a blank name and 0.00 totals, with the name field highlighted.
    EXPECT_EQ(shown.rowText(3, 17, 62), std::string(20, ' ') + " \xB3 " + "      0.00" + " \xB3 " + "      0.00");
    EXPECT_EQ(shown.at(3, 17).attr, kInverse);
    for (int row = 4; row <= 23; ++row) {
        EXPECT_EQ(shown.rowText(row, 1, 78), std::string(37, ' ') + "\xB3" + std::string(12, ' ') + "\xB3" +
                                                  std::string(27, ' '))
            << row;
    }
    // Enter leaves the view just as Esc does, and the second Enter answers the notice.
    session.backend.keys({key::Enter, key::Enter});
    FCLASSIFICA(session.context);
    // With no records the table is only the header and the end byte, and the report is the end
    // byte alone.
    EXPECT_EQ(testing::readFile("classifica.dbf").size(), kHeaderLength + 1);
    EXPECT_EQ(testing::readFile("classifica.txt"), "\x1A");
}

TEST_F(StandingsTest, RegisterOrderWithoutGamesAndNoBuchholzWritten) {
    tournament({playerName("Zeno"), playerName("Anna"), playerName("Marco")}, {});
    run();
    // With no games no Buchholz is written, and the records keep register order, not name order.
    EXPECT_EQ(records(), standingsRecord("Zeno", 0, {}) + standingsRecord("Anna", 0, {}) +
                             standingsRecord("Marco", 0, {}));
    // The report prints an unwritten Buchholz as 0.00.
    EXPECT_EQ(testing::readFile("classifica.txt"),
              reportLine("Zeno", 0, 0) + reportLine("Anna", 0, 0) + reportLine("Marco", 0, 0) + "\x1A");
}

// The report of each tournament: names in standings order with their totals.
struct ReportCase {
    const char* what;
    std::vector<std::string> names;
    std::vector<testing::StoredGame> games;
    std::vector<std::tuple<const char*, double, double>> lines;
};

TEST_F(StandingsTest, TotalsAndOrder) {
    // In the third case D leads with 2 points; A and B both have 0, and A (Buchholz 2.0, from D's
    // 2) comes before B (1.5, from C's 1.5) even though B is earlier in the register.
    const ReportCase cases[] = {
        {"a game without a result adds 0 points but each one's total to the other's Buchholz",
         {playerName("A"), playerName("B"), playerName("C")},
         {storedGame("A", "C", 1, 0, 1), unplayedGame("B", "A", 2), storedGame("C", "B", 0.5, 0.5, 2)},
         {{"A", 1, 1.0}, {"B", 0.5, 1.5}, {"C", 0.5, 1.5}}},
        {"a pair played twice counts twice",
         {playerName("A"), playerName("B"), playerName("C")},
         {storedGame("A", "B", 1, 0, 1), storedGame("B", "A", 0.5, 0.5, 2), storedGame("C", "C", 0, 0, 2)},
         {{"A", 1.5, 1.0}, {"B", 0.5, 3.0}, {"C", 0, 0}}},
        {"equal points and Buchholz keep register order; equal points, the higher Buchholz first",
         {playerName("D"), playerName("C"), playerName("B"), playerName("A"), playerName("E"), playerName("F")},
         {storedGame("D", "A", 1, 0), storedGame("C", "B", 1, 0), storedGame("E", "F", 0.5, 0.5),
          storedGame("F", "D", 0, 1, 2), storedGame("E", "C", 0.5, 0.5, 2)},
         {{"D", 2, 0.5}, {"C", 1.5, 1.0}, {"E", 1, 2.0}, {"F", 0.5, 3.0}, {"A", 0, 2.0}, {"B", 0, 1.5}}},
        {"equal points and equal Buchholz: register order, not name order",
         {playerName("Q"), playerName("P"), playerName("S"), playerName("R")},
         {storedGame("Q", "R", 1, 0), storedGame("P", "S", 1, 0)},
         {{"Q", 1, 0}, {"P", 1, 0}, {"S", 0, 1}, {"R", 0, 1}}},
        {"an opponent missing from the register: the result counts, the Buchholz adds 0",
         {playerName("A"), playerName("B")},
         {storedGame("A", "Ghost", 1, 0), storedGame("Ghost", "B", 0, 1), storedGame("A", "B", 0.5, 0.5, 2)},
         {{"A", 1.5, 1.5}, {"B", 1.5, 1.5}}},
        {"namesakes: both take every game of the name",
         {playerName("A"), playerName("B"), playerName("A")},
         {storedGame("A", "B", 1, 0), storedGame("B", "A", 0.5, 0.5, 2)},
         {{"A", 1.5, 1.0}, {"A", 1.5, 1.0}, {"B", 0.5, 3.0}}},
        {"names compare exactly",
         {playerName("Anna"), playerName("anna")},
         {storedGame("anna", "ANNA", 1, 0), storedGame("Anna", "anna", 0.5, 0.5, 2)},
         {{"anna", 1.5, 0.5}, {"Anna", 0.5, 1.5}}},
    };
    // All cases share the session; each tournament and run replaces the files before, so only the
    // current case's report is compared.
    for (const ReportCase& c : cases) {
        tournament(c.names, c.games);
        run();
        std::string expected;
        for (const auto& [name, points, buchholz] : c.lines) expected += reportLine(name, points, buchholz);
        EXPECT_EQ(testing::readFile("classifica.txt"), expected + "\x1A") << c.what;
    }
}

TEST_F(StandingsTest, APlayerWithOnlyAnUnregisteredOpponentGetsBuchholzZeroWritten) {
    tournament({playerName("A"), playerName("B")}, {storedGame("A", "Ghost", 1, 0)});
    run();
    // The game against an unregistered name gives A a written Buchholz of 0; B, with no games,
    // keeps the blank field.
    EXPECT_EQ(records(), standingsRecord("A", 1, 0) + standingsRecord("B", 0, {}));
}

TEST_F(StandingsTest, EnterAndEscAlikeWhateverTheCursorRecord) {
    tournament(worked(), workedGames());
    // Moving the cursor before Enter, or paging before Esc, changes nothing; both runs write the
    // same report, led by C at offset 3 after the CR LF and the blank.
    run({key::Down, key::Down, key::Enter});
    const std::string afterEnter = testing::readFile("classifica.txt");
    run({key::CtrlPgDn, key::Esc});
    EXPECT_EQ(testing::readFile("classifica.txt"), afterEnter);
    EXPECT_EQ(afterEnter.substr(3, 20), playerName("C"));
}

TEST_F(StandingsTest, ARunAfterNewResultsKeepsNothingOfThePrevious) {
    tournament(worked(), workedGames());
    run();
    tournament({playerName("B"), playerName("A")}, {storedGame("A", "B", 0, 1)});
    run();
    // Only the new register and results remain: B and A in register order, with no trace of C or
    // D.
    EXPECT_EQ(records(), standingsRecord("B", 1, 0) + standingsRecord("A", 0, 1));
    EXPECT_EQ(testing::readFile("classifica.txt"), reportLine("B", 1, 0) + reportLine("A", 0, 1) + "\x1A");
}

TEST_F(StandingsTest, TheDoneNoticeAndNoTableLeftOpen) {
    tournament(worked(), workedGames());
    // Only Esc is scripted, so the run stops at the done notice and the terminal shows it.
    session.backend.key(key::Esc);
    testing::runUntilWaiting([&] { FCLASSIFICA(session.context); });
    const screen::Screen& shown = session.backend.shown;
    std::string text;
    int noticeRow = -1;
    for (int row = 0; row < screen::kRows; ++row) {
        text += shown.rowText(row);
        // Keeps the first row that holds the notice, so its colour can be checked where the text
        // starts.
        if (noticeRow < 0 && shown.rowText(row).find("La classifica") != std::string::npos) noticeRow = row;
    }
    EXPECT_NE(text.find("La classifica e' stata memorizzata nel file"), std::string::npos);
    EXPECT_NE(text.find("CLASSIFICA.TXT."), std::string::npos);
    ASSERT_GE(noticeRow, 0);
    EXPECT_EQ(shown.at(noticeRow, static_cast<int>(shown.rowText(noticeRow).find("La"))).attr, attribute(screen::Yellow, screen::Green));
    // The report is written before the notice; the view's screen was cleared.
    EXPECT_EQ(testing::readFile("classifica.txt").size(), 4u * 46 + 1);
    // The heading position is blank, so the view was cleared before the notice.
    EXPECT_EQ(shown.rowText(1, 17, 22), "      ");

    // A separate session checks the state after a full run: area 1 is selected and nothing is open
    // in areas 1 or 2.
    testing::Session fresh;
    testing::writeTournament(fresh.context, worked(), workedGames());
    fresh.backend.keys({key::Esc, key::Enter});
    FCLASSIFICA(fresh.context);
    EXPECT_EQ(fresh.context.tables.currentArea(), 1);
    EXPECT_FALSE(fresh.context.tables.isOpen());
    fresh.context.tables.select(2);
    EXPECT_FALSE(fresh.context.tables.isOpen());
}

TEST_F(StandingsTest, MissingTablesFailAtTheirOpenAfterClassificaIsRecreated) {
    tournament(worked(), workedGames());
    run();
    // With the register and games tables removed, the error handler answers each failure with its
    // default.
    std::filesystem::remove("giocatori.dbf");
    std::filesystem::remove("partite.dbf");
    testing::ScriptedErrorHandler errors(session.context);  // "Default" to every failure
    run();
    // Expects two failures with code 1001, first for giocatori.dbf and then for partite.dbf.
    ASSERT_EQ(errors.codes(), (std::vector<int>{1001, 1001}));
    EXPECT_EQ(errors.failures[0].operand, "giocatori.dbf");
    EXPECT_EQ(errors.failures[1].operand, "partite.dbf");
    // classifica was recreated before those opens failed, so the table holds no records and the
    // report holds only its end byte.
    EXPECT_EQ(testing::readFile("classifica.dbf").size(), kHeaderLength + 1);
    EXPECT_EQ(testing::readFile("classifica.txt"), "\x1A");
}

}  // namespace
}  // namespace griv::standings
