// The raw editing of the games end to end: the table editor over partite in
// board order, a key change followed to the game's new place, the pack, and the
// result and name checks with their messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/Text.h"
#include "results/ResultOperations.h"
#include "store/TableCreators.h"
#include "support/KeyReadSession.h"
#include "support/MessageShown.h"
#include "support/ScriptedErrorHandler.h"
#include "support/TournamentTables.h"
#include "support/Waiting.h"

namespace griv {
namespace {

using screen::attribute;

constexpr screen::Attribute kNormal = attribute(screen::LightGrey, screen::Black);   // w/n
constexpr screen::Attribute kInverse = attribute(screen::Black, screen::LightGrey);  // n/w
constexpr size_t kHeader = 226;
constexpr size_t kRecord = 58;

// The messages as their boxes break them, at a blank within 58 characters.
const std::vector<std::string> kWarning = {"ATTENZIONE. Questa procedura e' riservata solo a persone",
                                           "esperte poiche' una manovra errata potrebbe cancellare o",
                                           "rovinare l'archivio delle partite."};

using Game = testing::StoredGame;

using testing::showsMessage;

// For a name of up to 9 characters the line breaks before "iscritti.".
std::vector<std::string> missing(const std::string& name) {
    return {"Attenzione! Il giocatore " + name + " non esiste nell'elenco", "iscritti."};
}

std::vector<std::string> wrongResult(const std::string& game, const std::string& round) {
    return {"Attenzione! Risultato errato nella partita " + game + " al", "turno " + round};
}

// Each case in a session of its own.
struct RawEditing {
    testing::KeyReadSession session;
    table::WorkAreas& tables = session.context.tables;

    RawEditing(const std::vector<std::string>& players, const std::vector<Game>& games) {
        testing::writeTournament(session.context, players, games);
    }
    void run() {
        FEDITINGMANUALEPARTITE(session.context);
        EXPECT_TRUE(session.script.scriptDone());
        EXPECT_EQ(tables.currentArea(), 1);
        EXPECT_FALSE(tables.isOpen());
        tables.select(2);
        EXPECT_FALSE(tables.isOpen());
        tables.select(1);
    }
    const screen::Screen& at(size_t wait) const { return session.screens().at(wait); }
    static std::vector<std::string> records() {
        const std::string file = testing::readFile("partite.dbf");
        std::vector<std::string> list;
        for (size_t at = kHeader; at + kRecord <= file.size(); at += kRecord) list.push_back(file.substr(at, kRecord));
        return list;
    }
};

const std::vector<std::string> kPlayers = {"Anna", "Bruno", "Carla", "Dario", "Elena", "Fabio"};

TEST(RawGameEditing, SixColumnsAtTheirScreenColumns) {
    RawEditing editing(kPlayers, {{"Anna", "Bruno", 1, 0, 1, 1.5}});
    editing.session.keys({key::Enter, key::Esc});
    editing.run();
    ASSERT_EQ(editing.session.screens().size(), 2u);
    EXPECT_TRUE(showsMessage(editing.at(0), kWarning));
    const screen::Screen& shown = editing.at(1);
    EXPECT_EQ(shown.rowText(3, 1, 78), std::string(3, ' ') + "GIOCAT1" + std::string(14, ' ') + "GIOCAT2" +
                                           std::string(14, ' ') + "RISULT1 RISULT2 TURNO TOTPUNTI   ");
    for (int c = 1; c <= 78; ++c) {
        const bool underSeparator = c == 24 || c == 45 || c == 53 || c == 61 || c == 67;
        EXPECT_EQ(shown.at(4, c).byte, underSeparator ? ' ' : 0xCD) << c;
    }
    EXPECT_EQ(shown.rowText(5, 4, 23), runtime::padded("Anna", 20));
    EXPECT_EQ(shown.rowText(5, 25, 44), runtime::padded("Bruno", 20));
    EXPECT_EQ(shown.rowText(5, 46, 52), "    1.0");
    EXPECT_EQ(shown.rowText(5, 54, 60), "    0.0");
    EXPECT_EQ(shown.rowText(5, 62, 66), "    1");
    EXPECT_EQ(shown.rowText(5, 68, 75), "    1.50");
    EXPECT_EQ(shown.at(5, 4).attr, kInverse);  // the current cell
    EXPECT_EQ(shown.at(5, 25).attr, kNormal);
    EXPECT_EQ(shown.rowText(2, 51, 78), "Record 1/1" + std::string(18, ' '));
}

const std::vector<Game> kThreeBoards = {{"Anna", "Bruno", 1, 0, 1, 2.0},
                                        {"Carla", "Dario", 1, 0, 1, 1.0},
                                        {"Elena", "Fabio", 1, 0, 2, 0.5}};

// The first names on data rows 1 to 3 (screen rows 5 to 7).
std::vector<std::string> firstSeats(const screen::Screen& shown) {
    return {runtime::trimmed(shown.rowText(5, 4, 23)), runtime::trimmed(shown.rowText(6, 4, 23)),
            runtime::trimmed(shown.rowText(7, 4, 23))};
}

TEST(RawGameEditing, AKeyChangeFollowsTheGameUpToItsNewPlace) {
    RawEditing editing(kPlayers, kThreeBoards);
    editing.session.keys({key::Enter, key::Down, key::Down, key::Right, key::Right, key::Right, key::Right, '0',
                          key::Enter, key::Esc});
    editing.run();
    const screen::Screen& before = editing.at(7);
    EXPECT_EQ(firstSeats(before), (std::vector<std::string>{"Anna", "Carla", "Elena"}));
    EXPECT_EQ(before.at(7, 64).attr, kInverse);

    // Redrawn from the edited game back by the cursor row, then up to the game.
    const screen::Screen& after = editing.at(9);
    EXPECT_EQ(firstSeats(after), (std::vector<std::string>{"Elena", "Anna", "Carla"}));
    EXPECT_EQ(after.rowText(5, 62, 66), "    0");
    for (int c = 64; c <= 66; ++c) EXPECT_EQ(after.at(5, c).attr, kInverse) << c;  // no move to the right
    EXPECT_EQ(after.at(5, 70).attr, kNormal);
    EXPECT_EQ(after.at(7, 64).attr, kNormal);
    EXPECT_EQ(after.rowText(2, 51, 78), "Record 3/3" + std::string(18, ' '));
    EXPECT_EQ(editing.records()[2].substr(49, 3), "  0");
}

TEST(RawGameEditing, AKeyChangeFollowsTheGameDownToItsNewPlace) {
    RawEditing editing(kPlayers, kThreeBoards);
    editing.session.keys({key::Enter, key::Right, key::Right, key::Right, key::Right, '3', key::Enter, key::Up,
                          key::Esc});
    editing.run();
    EXPECT_EQ(firstSeats(editing.at(5)), (std::vector<std::string>{"Anna", "Carla", "Elena"}));
    // The view is read again from the edited game on the cursor row; the games
    // now before it come back with Up.
    const screen::Screen& after = editing.at(7);
    EXPECT_EQ(firstSeats(after), (std::vector<std::string>{"Anna", "", ""}));
    EXPECT_EQ(after.rowText(5, 62, 66), "    3");
    for (int c = 64; c <= 66; ++c) EXPECT_EQ(after.at(5, c).attr, kInverse) << c;
    EXPECT_EQ(after.rowText(2, 51, 78), "Record 1/3" + std::string(18, ' '));
    const screen::Screen& up = editing.at(8);
    EXPECT_EQ(firstSeats(up), (std::vector<std::string>{"Elena", "Anna", ""}));
    EXPECT_EQ(up.at(5, 64).attr, kInverse);
    EXPECT_EQ(editing.records()[0].substr(49, 3), "  3");
    EXPECT_EQ(testing::readFile("temp.ntx").size() % 1024, 0u);
}

// The edit that moves a game rewrites the open index, and its header counts it:
// bytes 2 and 3 of temp.ntx are 1 after the build, one more after the rewrite, and
// one more after the closing pack's rebuild.
TEST(RawGameEditing, TheRewrittenIndexCountsItsHeaderWrites) {
    RawEditing editing(kPlayers, kThreeBoards);
    editing.session.keys({key::Enter, key::Right, key::Right, key::Right, key::Right, '3', key::Enter, key::Esc});
    editing.run();
    const std::string index = testing::readFile("temp.ntx");
    ASSERT_GE(index.size(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(index[2]) | static_cast<unsigned char>(index[3]) << 8, 3);
}

TEST(RawGameEditing, AnEditThatKeepsTheKeyMovesRight) {
    RawEditing editing(kPlayers, {{"Anna", "Bruno", 1, 0, 1, 2.0}, {"Carla", "Dario", 1, 0, 1, 1.0}});
    editing.session.keys({key::Enter, key::Down, 'X', key::Enter, key::Esc, key::Enter});
    editing.run();
    const screen::Screen& after = editing.at(4);
    EXPECT_EQ(after.rowText(6, 4, 23), runtime::padded("Xarla", 20));
    EXPECT_EQ(after.at(6, 4).attr, kNormal);
    EXPECT_EQ(after.at(6, 25).attr, kInverse);  // GIOCAT2 is current now
    EXPECT_TRUE(showsMessage(editing.at(5), missing("Xarla")));
    EXPECT_EQ(editing.records()[1].substr(1, 20), runtime::padded("Xarla", 20));
}

// A number edited in its cell reads as the field shows it: the blank a deleted
// digit leaves is a place left unfilled, so " 2 .50" is 2.50.
TEST(RawGameEditing, ANumberEditedInItsCellReadsAsItShows) {
    const struct {
        const char* what;
        std::vector<int> edit;
    } cases[] = {
        {"Del on the 1", {key::Home, key::Right, key::Del}},
        {"Backspace on the 1", {key::Home, key::Right, key::Right, key::Backspace}},
    };
    for (const auto& c : cases) {
        RawEditing editing(kPlayers, {{"Anna", "Bruno", 1, 0, 1, 12.5}});
        // The warning, then Enter on the TOTPUNTI cell, the edit, Enter, Esc.
        editing.session.keys({key::Enter, key::Right, key::Right, key::Right, key::Right, key::Right, key::Enter});
        for (int code : c.edit) editing.session.keys({code});
        editing.session.keys({key::Enter, key::Esc});
        editing.run();
        const screen::Screen& edited = editing.at(editing.session.screens().size() - 1);
        EXPECT_EQ(edited.rowText(5, 68, 75), "    2.50") << c.what;
        ASSERT_EQ(editing.records().size(), 1u) << c.what;
        EXPECT_EQ(editing.records()[0].substr(52, 6), "  2.50") << c.what;
    }
}

TEST(RawGameEditing, DelMarksGamesAndThePackRemovesThem) {
    RawEditing editing(kPlayers, {{"Anna", "Bruno", 1, 0, 1, 2.0},
                                  {"Carla", "Dario", 1, 0, 1, 1.0},
                                  {"Elena", "Fabio", 1, 0, 2, 0.5}});
    editing.session.keys({key::Enter, key::Del, key::Down, key::Del, key::Esc});
    editing.run();
    EXPECT_EQ(editing.at(2).rowText(2, 38, 46), "<Deleted>");
    ASSERT_EQ(editing.records().size(), 1u);
    EXPECT_EQ(editing.records()[0].substr(0, 21), " " + runtime::padded("Elena", 20));
}

// A games table from elsewhere that lacks the fields the result check reads: each
// read is a failure of its own, reported in the order the check and its message
// name the fields.
TEST(RawGameEditing, ResultCheckReportsMissingFieldsInTheMessagesOrder) {
    testing::KeyReadSession session;
    FCREAARCHIVIOGIOCATORI(session.context);
    table::WorkAreas& tables = session.context.tables;
    tables.create(store::kGamesTable, {{"nota", 'C', 5, 0}});
    tables.open(store::kGamesTable);
    tables.append();
    tables.close();
    testing::ScriptedErrorHandler errors(session.context);
    // The warning, the editor, the result message and the two seats' messages.
    session.keys({key::Enter, key::Esc, key::Enter, key::Enter, key::Enter});
    FEDITINGMANUALEPARTITE(session.context);
    EXPECT_TRUE(session.script.scriptDone());
    std::vector<std::string> operands;
    for (const runtime::Failure& failure : errors.failures) operands.push_back(failure.operand);
    const std::vector<std::string> check = {"RISULT1", "RISULT2", "GIOCAT1", "GIOCAT2", "TURNO"};
    EXPECT_NE(std::search(operands.begin(), operands.end(), check.begin(), check.end()), operands.end())
        << ::testing::PrintToString(operands);
}

TEST(RawGameEditing, ResultCheckReportsTheFirstWrongGame) {
    const struct {
        std::vector<Game> games;
        std::vector<std::string> message;  // none: no box
    } cases[] = {
        {{}, {}},
        {{{"Anna", "Bruno", 0, 0, 1, 0}}, wrongResult("Anna-Bruno", "1")},
        {{{"Anna", "Bruno", 1, 0, 1, 0}, {"Carla", "Dario", 0.5, 0.5, 1, 0}, {"Elena", "Fabio", 0, 1, 1, 0}}, {}},
        {{{"Anna", "Bruno", 1, 1, 12, 0}}, wrongResult("Anna-Bruno", "12")},
        {{{"Anna", "Bruno", 0.5, 0, 3, 0}}, wrongResult("Anna-Bruno", "3")},
        {{{"Anna", "Bruno", 0.3, 0.7, 3, 0}}, {}},
        // In record order, not board order: the game of round 2 comes first.
        {{{"Anna", "Bruno", 1, 0, 1, 0}, {"Carla", "Dario", 1, 1, 2, 0}, {"Elena", "Fabio", 0, 0, 1, 0}},
         wrongResult("Carla-Dario", "2")},
    };
    for (const auto& c : cases) {
        RawEditing editing(kPlayers, c.games);
        editing.session.keys({key::Enter, key::Esc});
        if (!c.message.empty()) editing.session.keys({key::Enter});
        editing.run();
        const std::string what = ::testing::PrintToString(c.message);
        ASSERT_EQ(editing.session.screens().size(), c.message.empty() ? 2u : 3u) << what;
        if (!c.message.empty()) {
            EXPECT_TRUE(showsMessage(editing.at(2), c.message)) << what;
        }
    }
}

TEST(RawGameEditing, NameCheckReportsEverySeatNotRegistered) {
    RawEditing editing({"Anna", "Bruno"}, {{"Anna", "Zeno", 1, 0},
                                           {"Zeno", "Bruno", 1, 0},
                                           {"Xavi", "Yuri", 1, 0},
                                           {"anna", "Bruno", 1, 0},
                                           {" Anna", "Bruno", 1, 0},
                                           {"Anna", "Bruno", 1, 0},
                                           {"Bruno", "Zeno", 1, 0}});
    editing.session.keys({key::Enter, key::Esc});
    const std::vector<std::vector<std::string>> expected = {missing("Zeno"), missing("Zeno"), missing("Xavi"),
                                                            missing("Yuri"), missing("anna"), missing("Anna"),
                                                            missing("Zeno")};
    for (size_t i = 0; i < expected.size(); ++i) editing.session.keys({key::Enter});
    editing.run();
    ASSERT_EQ(editing.session.screens().size(), 2 + expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(showsMessage(editing.at(2 + i), expected[i])) << i;
}

TEST(RawGameEditing, EmptyRegisterReportsEveryName) {
    RawEditing editing({}, {{"Anna", "Bruno", 1, 0}});
    editing.session.keys({key::Enter, key::Esc, key::Enter, key::Enter});
    editing.run();
    EXPECT_TRUE(showsMessage(editing.at(2), missing("Anna")));
    EXPECT_TRUE(showsMessage(editing.at(3), missing("Bruno")));
}

TEST(RawGameEditing, AGameAppendedInTheEditorJoinsTheTable) {
    RawEditing editing(kPlayers, {{"Anna", "Bruno", 1, 0, 1, 2.0}});
    editing.session.keys({key::Enter, key::Down});
    editing.session.text("Carla").keys({key::Enter});
    editing.session.text("Dario").keys({key::Enter});
    editing.session.keys({'1', key::Enter, key::Esc});
    editing.run();
    ASSERT_EQ(editing.records().size(), 2u);
    EXPECT_EQ(editing.records()[1].substr(0, 45), " " + runtime::padded("Carla", 20) + runtime::padded("Dario", 20) +
                                                      " 1.0");
}

}  // namespace
}  // namespace griv
