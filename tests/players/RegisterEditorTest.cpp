// The register editor end to end on the virtual console: key scripts typed one
// key per waiting read, the screen at each wait, and the bytes of giocatori.dbf
// and giocatori.txt afterwards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/Text.h"
#include "players/PlayerOperations.h"
#include "store/TableCreators.h"
#include "support/KeyReadSession.h"
#include "support/MessageShown.h"
#include "support/Utf8Text.h"
#include "support/Waiting.h"

namespace griv {
namespace {

using screen::attribute;
using testing::utf8Row;

constexpr screen::Attribute kNormal = attribute(screen::LightGrey, screen::Black);   // w/n
constexpr screen::Attribute kInverse = attribute(screen::Black, screen::LightGrey);  // n/w
constexpr size_t kHeader = 66;  // giocatori: 32 + 32 + 2
// One record: the deletion-flag byte, then the 20-character name.
constexpr size_t kRecord = 21;

// The two messages as their boxes break them, at a blank within 58 characters.
const std::vector<std::string> kOddText = {"Il numero dei giocatori e' DISPARI. A fine iscrizione",
                                           "essi devono essere di numero pari, aggiungendo un",
                                           "giocatore FITTIZIO."};
const std::vector<std::string> kDoneText = {"I nomi dei giocatori sono stati memorizzati nel file", "GIOCATORI.TXT."};

// Pads with blanks to the 20-character width of the name field and cell, so "Anna" gains 16
// blanks.
std::string name20(const std::string& name) { return runtime::padded(name, 20); }

using testing::showsMessage;

// Each test starts from the players table that SetUp makes, may fill it through the same context's
// work areas, scripts keys and runs FARCHIVIOGIOCATORI once. screens() keeps one screen per key
// read, so at(n) shows the display just before the key at index n is read, after keys 0 to n-1
// have acted.
class RegisterEditorTest : public ::testing::Test {
protected:
    testing::KeyReadSession session;
    table::WorkAreas& tables = session.context.tables;

    // Runs before every test, so each begins with a register holding no records.
    void SetUp() override { FCREAARCHIVIOGIOCATORI(session.context); }

    // Closing writes the records to disk before the editor opens the table.
    void players(const std::vector<std::string>& names) {
        tables.open(store::kPlayersTable);
        for (const std::string& name : names) {
            tables.append();
            tables.put("nominativo", name);
        }
        tables.close();
    }
    // Two-digit numbers keep names aligned: 7 gives "Player 07", 12 gives "Player 12".
    static std::vector<std::string> numbered(int count) {
        std::vector<std::string> names;
        for (int i = 1; i <= count; ++i) names.push_back((i < 10 ? "Player 0" : "Player ") + std::to_string(i));
        return names;
    }
    // The records of giocatori.dbf: deletion flag and name.
    static std::vector<std::string> records() {
        const std::string file = testing::readFile("giocatori.dbf");
        std::vector<std::string> list;
        // Takes whole 21-byte records after the header; the one-byte end mark is shorter than a
        // record and is left out.
        for (size_t at = kHeader; at + kRecord <= file.size(); at += kRecord) list.push_back(file.substr(at, kRecord));
        return list;
    }
    // Each name becomes CR LF, a blank, the padded name and a blank, and a 0x1A byte closes the
    // report; an empty list gives only that byte.
    static std::string report(const std::vector<std::string>& names) {
        std::string bytes;
        for (const std::string& name : names) bytes += "\r\n " + name20(name) + " ";
        return bytes + "\x1A";
    }
    void run() {
        FARCHIVIOGIOCATORI(session.context);
        // Fails when the editor read fewer keys than scripted, as when a prompt did not appear.
        EXPECT_TRUE(session.script.scriptDone());
    }
    // at() throws when the run waited fewer times than `wait`.
    const screen::Screen& at(size_t wait) const { return session.screens().at(wait); }
    // Row 2 inside the frame: "Record", the deletion mark at columns 38 to 46 and the position.
    static std::string status(const screen::Screen& shown) { return shown.rowText(2, 1, 78); }
    // Row 2 from column 58: the position or <new>/<none>.
    static std::string position(const screen::Screen& shown) { return shown.rowText(2, 58, 78); }
};

// Esc leaves the editor and Enter closes the done notice. Rows 1, 4 and 24 are double lines with
// single bars at the sides; the heading sits over the name cell, columns 30 to 49, painted inverse
// on row 5 with an underline cursor at its start. Leaving at once leaves a header plus end mark
// and a report of only 0x1A.
TEST_F(RegisterEditorTest, EmptyRegisterOpensOnTheNewRow) {
    session.keys({key::Esc, key::Enter});
    run();
    ASSERT_EQ(session.screens().size(), 2u);  // the editor, then the done notice: 0 players is even
    const screen::Screen& shown = at(0);
    EXPECT_EQ(utf8Row(shown, 0), std::string(80, ' '));
    EXPECT_EQ(utf8Row(shown, 1), "╒" + testing::repeated("═", 78) + "╕");
    EXPECT_EQ(utf8Row(shown, 4), "╞" + testing::repeated("═", 78) + "╡");
    EXPECT_EQ(utf8Row(shown, 24), "╘" + testing::repeated("═", 78) + "╛");
    for (int r : {2, 3, 5, 23}) {
        EXPECT_EQ(utf8Row(shown, r, 0, 0), "│");
        EXPECT_EQ(utf8Row(shown, r, 79, 79), "│");
    }
    EXPECT_EQ(shown.rowText(3, 1, 78), std::string(29, ' ') + "NOMINATIVO" + std::string(39, ' '));
    EXPECT_EQ(status(shown), std::string(50, ' ') + "Record " + "                <new>");
    for (int c = 30; c <= 49; ++c) EXPECT_EQ(shown.at(5, c).attr, kInverse) << c;
    EXPECT_EQ(shown.at(5, 29).attr, kNormal);
    EXPECT_EQ(shown.at(2, 51).attr, kNormal);
    EXPECT_EQ(shown.cursorShape(), screen::CursorShape::Underline);
    EXPECT_EQ(shown.cursorRow(), 5);
    EXPECT_EQ(shown.cursorColumn(), 30);
    EXPECT_TRUE(showsMessage(at(1), kDoneText));
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(testing::readFile("giocatori.dbf").size(), kHeader + 1);
    EXPECT_EQ(testing::readFile("giocatori.txt"), "\x1A");
}

TEST_F(RegisterEditorTest, TypingANameAndEnterAddsRecordOne) {
    session.text("Rossi Mario").keys({key::Enter, key::Down, key::Esc, key::Enter, key::Enter});
    std::vector<int> countAtWait;
    // Samples the record count at every read, giving -1 while the table is closed.
    session.backend.atWait = [&](size_t) { countAtWait.push_back(tables.isOpen() ? tables.recordCount() : -1); };
    run();
    // Waits: 11 letters, Enter, Down, Esc, the odd-number warning, the done notice.
    ASSERT_EQ(session.screens().size(), 16u);
    // Index 12 is the read after Enter; index 11 is the read before it.
    const screen::Screen& afterEnter = at(12);
    EXPECT_EQ(countAtWait[12], 1);  // appended when the entry ended
    EXPECT_EQ(countAtWait[11], 0);  // not while typing
    EXPECT_EQ(afterEnter.rowText(5, 30, 49), name20("Rossi Mario"));
    EXPECT_EQ(position(afterEnter), "1/1" + std::string(18, ' '));
    EXPECT_EQ(afterEnter.at(5, 30).attr, kInverse);  // still the painted new row

    const screen::Screen& afterDown = at(13);
    EXPECT_EQ(afterDown.rowText(5, 30, 49), name20("Rossi Mario"));
    EXPECT_EQ(afterDown.at(5, 30).attr, kNormal);
    EXPECT_EQ(afterDown.rowText(6, 30, 49), std::string(20, ' '));
    for (int c = 30; c <= 49; ++c) EXPECT_EQ(afterDown.at(6, c).attr, kInverse) << c;
    EXPECT_EQ(position(afterDown), "                <new>");
    EXPECT_EQ(afterDown.cursorRow(), 6);

    // One record is odd, so the odd-number warning comes before the done notice.
    EXPECT_TRUE(showsMessage(at(14), kOddText));
    EXPECT_TRUE(showsMessage(at(15), kDoneText));
    EXPECT_EQ(records(), std::vector<std::string>{" " + name20("Rossi Mario")});
    EXPECT_EQ(testing::readFile("giocatori.txt"), report({"Rossi Mario"}));
}

// Each case gets its own session and register, one key per read plus the Enter for the done
// notice. The file size must show no record was appended: two names give 66 + 2 × 21 + 1 = 109
// bytes.
TEST_F(RegisterEditorTest, NewRowThatHoldsNothingAddsNoRecord) {
    const struct {
        std::vector<std::string> register_;
        std::vector<int> keys;  // up to the editor's Esc
    } cases[] = {
        {{}, {key::Esc}},
        {{}, {key::Enter, key::Enter, key::Esc}},
        {{"Rossi Mario", "Verdi Luca"}, {key::Down, key::Down, key::Esc}},
        {{"Rossi Mario", "Verdi Luca"}, {key::Down, key::Down, key::Enter, key::Esc, key::Down, key::Esc}},
        // Typed, but ending as it began: no change, so no record.
        {{}, {key::Space, key::Enter, key::Esc}},
        {{}, {'A', key::Backspace, key::Enter, key::Esc}},
        {{"Rossi Mario", "Verdi Luca"}, {key::Down, key::Down, key::Space, key::Enter, key::Esc}},
        // Esc ends the entry without writing, whatever came before it.
        {{}, {'T', key::CtrlHome, key::Esc, key::Esc}},
        {{"Rossi Mario", "Verdi Luca"}, {key::Down, key::Down, 'T', key::CtrlHome, key::Esc, key::Esc}},
    };
    for (const auto& c : cases) {
        testing::KeyReadSession fresh;
        FCREAARCHIVIOGIOCATORI(fresh.context);
        fresh.context.tables.open(store::kPlayersTable);
        for (const std::string& name : c.register_) {
            fresh.context.tables.append();
            fresh.context.tables.put("nominativo", name);
        }
        fresh.context.tables.close();
        for (int code : c.keys) fresh.keys({code});
        fresh.keys({key::Enter});  // the done notice (both counts are even)
        FARCHIVIOGIOCATORI(fresh.context);
        EXPECT_TRUE(fresh.script.scriptDone());
        EXPECT_EQ(testing::readFile("giocatori.dbf").size(), kHeader + c.register_.size() * kRecord + 1)
            << c.keys.size();
    }
}

// Two entries on the new row end as they began, one a blank, one a letter erased. Every screen but
// the last still shows <new>, and neither the odd warning nor a duplicate report appears, so no
// blank record was counted.
TEST_F(RegisterEditorTest, EntriesThatEndAsTheyBeganAddNoBlankPlayer) {
    session.keys({key::Space, key::Enter, 'A', key::Backspace, key::Enter, key::Esc, key::Enter});
    run();
    for (size_t wait = 0; wait + 1 < session.screens().size(); ++wait) {
        EXPECT_EQ(position(at(wait)), "                <new>") << wait;
    }
    for (const screen::Screen& shown : session.screens()) {
        EXPECT_FALSE(showsMessage(shown, kOddText));
        EXPECT_FALSE(showsMessage(shown, {"e' doppione"}));
    }
    EXPECT_TRUE(showsMessage(session.screens().back(), kDoneText));
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(testing::readFile("giocatori.txt"), "\x1A");
}

// Down reaches Bruno on row 6, Enter opens the entry and 'T' overwrites the first letter; after
// Ctrl+Home, Esc must still bring back the stored name and leave the file unchanged.
TEST_F(RegisterEditorTest, EscAfterCtrlHomeKeepsTheOldName) {
    players({"Anna", "Bruno"});
    const std::string before = testing::readFile("giocatori.dbf");
    session.keys({key::Down, key::Enter, 'T', key::CtrlHome, key::Esc, key::Esc, key::Enter});
    run();
    EXPECT_EQ(at(4).rowText(6, 30, 49), name20("Truno"));  // typed, and started again by Ctrl+Home
    EXPECT_EQ(at(5).rowText(6, 30, 49), name20("Bruno"));  // Esc: the stored name again
    EXPECT_EQ(at(5).cursorRow(), 6);
    EXPECT_EQ(testing::readFile("giocatori.dbf"), before);
}

TEST_F(RegisterEditorTest, UpOnTheNewRowOfAnEmptyRegisterShowsNone) {
    session.keys({key::Up, key::Down, key::Esc, key::Enter});
    run();
    const screen::Screen& afterUp = at(1);
    EXPECT_EQ(position(afterUp), "<none>               ");
    EXPECT_EQ(afterUp.cursorShape(), screen::CursorShape::None);
    EXPECT_EQ(afterUp.at(5, 40).attr, kInverse);  // the phantom record highlighted as the current cell
    const screen::Screen& afterDown = at(2);
    EXPECT_EQ(position(afterDown), "                <new>");
    EXPECT_EQ(afterDown.cursorShape(), screen::CursorShape::Underline);
    EXPECT_EQ(afterDown.cursorRow(), 5);
    EXPECT_TRUE(records().empty());
}

// Nineteen records fill rows 5 to 23. PgDn reaches the last on row 23; Down scrolls the window by
// one, so Player 02 tops it, Player 19 moves to row 22 and the blank new row takes row 23.
// Nineteen is odd, so two Enters follow Esc.
TEST_F(RegisterEditorTest, DownOnTheLastRecordOfAFullWindowScrollsToTheNewRow) {
    players(numbered(19));
    session.keys({key::PgDn, key::Down, key::Esc, key::Enter, key::Enter});
    run();
    const screen::Screen& onLast = at(1);
    EXPECT_EQ(onLast.rowText(23, 30, 49), name20("Player 19"));
    EXPECT_EQ(onLast.cursorRow(), 23);
    EXPECT_EQ(position(onLast), "19/19" + std::string(16, ' '));
    EXPECT_EQ(onLast.cursorShape(), screen::CursorShape::None);

    const screen::Screen& appending = at(2);
    EXPECT_EQ(appending.rowText(5, 30, 49), name20("Player 02"));
    EXPECT_EQ(appending.rowText(22, 30, 49), name20("Player 19"));
    EXPECT_EQ(appending.rowText(23, 30, 49), std::string(20, ' '));
    EXPECT_EQ(appending.at(23, 30).attr, kInverse);
    EXPECT_EQ(appending.at(22, 30).attr, kNormal);
    EXPECT_EQ(appending.cursorRow(), 23);
    EXPECT_EQ(position(appending), "                <new>");
    EXPECT_EQ(records().size(), 19u);
}

// Three records fill rows 5 to 7 and the new row appears on row 8. The first Up only drops the new
// row and lands on record 3 at row 7; the second reaches record 2.
TEST_F(RegisterEditorTest, UpInAppendModeOnlyLeavesIt) {
    players({"Anna", "Bruno", "Carla"});
    session.keys({key::Down, key::Down, key::Down, key::Up, key::Up, key::Esc, key::Enter, key::Enter});
    run();
    const screen::Screen& appending = at(3);
    EXPECT_EQ(appending.cursorRow(), 8);
    EXPECT_EQ(appending.cursorShape(), screen::CursorShape::Underline);
    const screen::Screen& left = at(4);
    EXPECT_EQ(left.cursorRow(), 7);
    EXPECT_EQ(position(left), "3/3" + std::string(18, ' '));
    EXPECT_EQ(left.cursorShape(), screen::CursorShape::None);
    EXPECT_EQ(left.rowText(8, 30, 49), std::string(20, ' '));
    EXPECT_EQ(left.at(8, 30).attr, kNormal);  // the new row is gone
    const screen::Screen& movedUp = at(5);
    EXPECT_EQ(movedUp.cursorRow(), 6);
    EXPECT_EQ(position(movedUp), "2/3" + std::string(18, ' '));
}

// Down selects Bruno and each Del flips its mark: set, cleared, set. markedAtWait reads the flag
// at every key read, false once the table is closed. On leaving, the marked record is gone from
// file and report, and four players bring no odd warning.
TEST_F(RegisterEditorTest, DeletionMarkAndPack) {
    players({"Anna", "Bruno", "Carla", "Dario", "Elena"});
    session.keys({key::Down, key::Del, key::Del, key::Del, key::Esc, key::Enter});
    std::vector<bool> markedAtWait;
    session.backend.atWait = [&](size_t) { markedAtWait.push_back(tables.isOpen() && tables.isDeleted()); };
    run();
    ASSERT_EQ(session.screens().size(), 6u);  // no odd-number warning: 4 players stay
    EXPECT_EQ(status(at(1)).substr(37, 9), "         ");
    EXPECT_EQ(at(2).rowText(2, 38, 46), "<Deleted>");
    EXPECT_EQ(at(2).cursorRow(), 6);
    EXPECT_EQ(position(at(2)), "2/5" + std::string(18, ' '));
    EXPECT_EQ(at(3).rowText(2, 38, 46), "         ");
    EXPECT_EQ(at(4).rowText(2, 38, 46), "<Deleted>");
    EXPECT_EQ(markedAtWait, (std::vector<bool>{false, false, true, false, true, false}));
    EXPECT_TRUE(showsMessage(at(5), kDoneText));
    EXPECT_EQ(records(), (std::vector<std::string>{" " + name20("Anna"), " " + name20("Carla"), " " + name20("Dario"),
                                                   " " + name20("Elena")}));
    EXPECT_EQ(testing::readFile("giocatori.txt"), report({"Anna", "Carla", "Dario", "Elena"}));
}

// Counts 0 to 5: only odd counts add the warning screen between the editor and the done notice,
// and so need one more Enter.
TEST_F(RegisterEditorTest, OddCountsWarn) {
    for (int count = 0; count <= 5; ++count) {
        testing::KeyReadSession fresh;
        FCREAARCHIVIOGIOCATORI(fresh.context);
        fresh.context.tables.open(store::kPlayersTable);
        for (const std::string& name : numbered(count)) {
            fresh.context.tables.append();
            fresh.context.tables.put("nominativo", name);
        }
        fresh.context.tables.close();
        const bool odd = count % 2 == 1;
        fresh.keys({key::Esc, key::Enter});
        if (odd) fresh.keys({key::Enter});
        FARCHIVIOGIOCATORI(fresh.context);
        EXPECT_TRUE(fresh.script.scriptDone()) << count;
        ASSERT_EQ(fresh.screens().size(), odd ? 3u : 2u) << count;
        EXPECT_EQ(showsMessage(fresh.screens()[1], kOddText), odd) << count;
        EXPECT_TRUE(showsMessage(fresh.screens().back(), kDoneText)) << count;
    }
}

// Anna appears twice, so one duplicate report comes before the done notice; four records bring no
// odd warning.
TEST_F(RegisterEditorTest, DuplicateNamesAreReportedBeforeTheReport) {
    players({"Anna", "Bruno", "Anna", "Carla"});
    session.keys({key::Esc, key::Enter, key::Enter});
    run();
    ASSERT_EQ(session.screens().size(), 3u);
    EXPECT_TRUE(showsMessage(at(1), {"Il giocatore Anna e' doppione"}));
    EXPECT_TRUE(showsMessage(at(2), kDoneText));
}

// A letter typed while browsing opens the cell entry in overwrite mode with that letter first and
// the cursor at column 31. A game naming Rossi Mario is stored first to show that renaming leaves
// partite.dbf untouched.
TEST_F(RegisterEditorTest, ALetterOpensTheCellEntryWithThatLetter) {
    players({"Rossi Mario", "Verdi Luca"});
    FCREAARCHIVIOPARTITE(session.context);
    tables.open(store::kGamesTable);
    tables.append();
    tables.put("giocat1", std::string("Rossi Mario"));
    tables.put("giocat2", std::string("Verdi Luca"));
    tables.close();
    const std::string gamesBefore = testing::readFile("partite.dbf");

    session.keys({'B', key::Enter, key::Esc, key::Enter});
    run();
    const screen::Screen& typing = at(1);
    EXPECT_EQ(typing.rowText(5, 30, 49), name20("Bossi Mario"));
    EXPECT_EQ(typing.cursorRow(), 5);
    EXPECT_EQ(typing.cursorColumn(), 31);
    EXPECT_EQ(typing.cursorShape(), screen::CursorShape::Underline);  // overwrite
    const screen::Screen& stored = at(2);
    EXPECT_EQ(stored.cursorShape(), screen::CursorShape::None);
    EXPECT_EQ(stored.cursorRow(), 5);  // one column only: the cursor stays
    EXPECT_EQ(stored.cursorColumn(), 30);
    EXPECT_EQ(records(), (std::vector<std::string>{" " + name20("Bossi Mario"), " " + name20("Verdi Luca")}));
    EXPECT_EQ(testing::readFile("partite.dbf"), gamesBefore);  // games keep the old name
}

// X and Y overwrite the first two letters; the first Esc brings back Verdi Luca on screen and in
// the file, the second leaves the editor.
TEST_F(RegisterEditorTest, EscInACellKeepsTheOldName) {
    players({"Rossi Mario", "Verdi Luca"});
    const std::string before = testing::readFile("giocatori.dbf");
    session.keys({key::Down, 'X', 'Y', key::Esc, key::Esc, key::Enter});
    run();
    EXPECT_EQ(at(3).rowText(6, 30, 49), name20("XYrdi Luca"));  // while typing
    EXPECT_EQ(at(4).rowText(6, 30, 49), name20("Verdi Luca"));
    EXPECT_EQ(at(4).cursorRow(), 6);
    EXPECT_EQ(testing::readFile("giocatori.dbf"), before);
}

// insertAtWait holds the context's insert flag at each of ten reads. Ins while browsing changes
// nothing; inside the entry it turns insert on with a block cursor, so Z goes before Rossi. The
// flag carries into append mode, where Ins turns it off. One record is odd, hence the two final
// Enters.
TEST_F(RegisterEditorTest, InsOutsideAndInsideTheCellEntry) {
    players({"Rossi Mario"});
    session.keys({key::Ins,                       // browsing: nothing
                  key::Enter, key::Ins, 'Z', key::Enter,  // in the entry: insert
                  key::Down, key::Ins,            // appending: back to overwrite
                  key::Esc, key::Enter, key::Enter});
    std::vector<bool> insertAtWait;
    session.backend.atWait = [&](size_t) { insertAtWait.push_back(session.context.insertMode); };
    run();
    EXPECT_EQ(at(1).cursorShape(), screen::CursorShape::None);
    EXPECT_EQ(at(1).rowText(0, 60, 62), "   ");
    EXPECT_EQ(at(2).cursorShape(), screen::CursorShape::Underline);  // in the entry, overwrite
    EXPECT_EQ(at(3).cursorShape(), screen::CursorShape::Block);      // Ins: insert
    EXPECT_EQ(at(3).rowText(0, 60, 62), "   ");                      // no indicator
    EXPECT_EQ(at(4).rowText(5, 30, 49), name20("ZRossi Mario"));
    EXPECT_EQ(at(5).cursorShape(), screen::CursorShape::None);       // browsing again
    EXPECT_EQ(at(6).cursorShape(), screen::CursorShape::Block);      // appending, insert on
    EXPECT_EQ(at(7).cursorShape(), screen::CursorShape::Underline);  // Ins while appending
    EXPECT_EQ(insertAtWait, (std::vector<bool>{false, false, false, true, true, true, true, false, false, false}));
    EXPECT_EQ(records(), std::vector<std::string>{" " + name20("ZRossi Mario")});
}

// With insertMode already set, the typed Z is inserted at once, and the flag is still set when the
// editor returns.
TEST_F(RegisterEditorTest, InsertModeHoldsForTheNextRun) {
    players({"Rossi Mario", "Verdi Luca"});
    session.context.insertMode = true;
    session.keys({'Z', key::Enter, key::Esc, key::Enter});
    run();
    EXPECT_TRUE(session.context.insertMode);
    EXPECT_EQ(at(1).cursorShape(), screen::CursorShape::Block);
    EXPECT_EQ(records()[0], " " + name20("ZRossi Mario"));
}

// Every key is queued before the run instead of one per read. The entries append Carla and Dario;
// the two Ups end on Carla, which Del marks, so Anna, Bruno and Dario remain and their odd count
// adds the warning before the done notice.
TEST_F(RegisterEditorTest, KeysTypedAheadActOnTheRowTheyLeadTo) {
    players({"Anna", "Bruno"});
    session.typeAhead({key::Down, key::Down});
    session.typeAheadText("Carla");
    session.typeAhead({key::Enter, key::Down});
    session.typeAheadText("Dario");
    session.typeAhead({key::Enter, key::Up, key::Up, key::Del, key::Esc, key::Enter, key::Enter});  // 3 stay: odd
    run();
    EXPECT_EQ(records(), (std::vector<std::string>{" " + name20("Anna"), " " + name20("Bruno"), " " + name20("Dario")}));
}

}  // namespace
}  // namespace griv
