/*
 * Tests EntryList, which binds screen fields to variables, shows them and reads them from scripted
 * keys. Each read edits the bound string or Number in place and returns an EntryResult with the
 * key that ended it and whether the content ended other than it began. The cases cover numbers
 * under a picture with a validity test, text editing keys, insert mode (kept in the context, so it
 * carries over to later reads), the cursor shape, the EntryOptions used for table cells, and
 * several fields read in turn.
 */
#include "platform/dialogs/EntryField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/keyboard/KeyCodes.h"
#include "support/KeyReadSession.h"
#include "support/Session.h"
#include "support/Waiting.h"

namespace griv::dialogs {
namespace {

using screen::attribute;

// The random players' field: row 5, column 52, picture "99999", at most 5,600.
struct CountRead {
    testing::Session session;
    // The variable the field writes into; the session holds the virtual screen and the scripted
    // keys.
    runtime::Number count = runtime::Number::whole(0);
    EntryList fields;

    CountRead() {
        // The last member is the validity test: a value above 5,600 is refused and the read stays
        // on the field.
        fields.add({5, 52, count, "nNumeroGiocatori", "99999", [this] { return count.value <= 5600; }});
        fields.show(session.context);
    }
    // All keys are queued before the read starts, and the read consumes them until one ends it.
    EntryResult read(const std::vector<int>& keys) {
        for (int code : keys) session.backend.key(code);
        return fields.read(session.context);
    }
};

TEST(EntryField, NumberKeyScripts) {
    const struct {
        const char* what;
        std::vector<int> keys;
        double count;
        int lastKey;
        bool changed;
    } cases[] = {
        {"5 and Enter on the shown 0", {'5', key::Enter}, 5, key::Enter, true},
        {"five digits end the read", {'0', '1', '2', '3', '4'}, 1234, '4', true},
        {"a leading minus", {'-', '3', key::Enter}, -3, key::Enter, true},
        {"a plus sign", {'+', '7', key::PgDn}, 7, key::PgDn, true},
        {"Esc at once", {key::Esc}, 0, key::Esc, false},
        {"Esc after a failed test", {'0', '6', '0', '0', '0', key::Esc}, 0, key::Esc, false},
        {"a failed test, then a good count", {'0', '6', '0', '0', '0', '9', key::Enter}, 9, key::Enter, true},
        {"Enter without typing", {key::Enter}, 0, key::Enter, false},
        {"letters and the point are refused", {'a', '.', ' ', '5', key::CtrlEnd}, 5, key::CtrlEnd, true},
        // Blanks are places left unfilled, passed over wherever they stand.
        {"after a move the field is not emptied: \" 7  0\" is 70", {key::Right, '7', key::Enter}, 70, key::Enter, true},
        {"Home too keeps the shown 0: \"7   0\" is 70", {key::Home, '7', key::PgUp}, 70, key::PgUp, true},
        {"\"1  2 \" is 12", {'1', key::Right, key::Right, '2', key::Enter}, 12, key::Enter, true},
        {"a sign after a digit ends the number: \"3-5  \" is 3", {'3', '-', '5', key::Enter}, 3, key::Enter, true},
        {"a blank after the sign: \"- 4  \" is -4", {'-', key::Right, '4', key::Enter}, -4, key::Enter, true},
        {"every sign before the first digit counts: \"--3  \" is -3", {'-', '-', '3', key::Enter}, -3, key::Enter,
         true},
        {"\"+-3  \" is -3", {'+', '-', '3', key::Enter}, -3, key::Enter, true},
        {"\"-+3  \" is -3", {'-', '+', '3', key::Enter}, -3, key::Enter, true},
        {"\"++3  \" is 3", {'+', '+', '3', key::Enter}, 3, key::Enter, true},
        {"a sign alone is 0, not -0", {'-', key::Enter}, 0, key::Enter, false},
        {"Tab keeps a passed value for Esc", {'9', key::Tab, '1', key::Esc}, 9, key::Esc, true},
        {"Up and Down restart the same field", {'4', key::Up, '2', key::Down, key::Esc}, 2, key::Esc, true},
        {"Ctrl+U restores the start value", {'4', key::CtrlU, key::Enter}, 0, key::Enter, false},
        {"Ctrl+Home restarts, Ctrl+U goes to the last start", {'8', key::CtrlHome, '3', key::CtrlU, key::Enter}, 8,
         key::Enter, true},
        {"Backspace and Del", {'1', '2', '3', key::Backspace, key::Left, key::Del, key::Enter}, 1, key::Enter, true},
        {"Ctrl+Y clears the rest", {'1', '2', '3', key::Left, key::CtrlY, key::Enter}, 12, key::Enter, true},
        {"unbound keys do nothing", {key::F1, key::AltZ, key::CtrlPgDn, '6', key::Enter}, 6, key::Enter, true},
        {"the shown 0 typed again is no change", {'0', key::Enter}, 0, key::Enter, false},
        {"a digit typed and taken back is no change", {'4', key::Backspace, key::Enter}, 0, key::Enter, false},
    };
    // A new CountRead for each case, so every script starts from the shown 0.
    for (const auto& c : cases) {
        CountRead read;
        const EntryResult result = read.read(c.keys);
        EXPECT_EQ(read.count.value, c.count) << c.what;
        EXPECT_EQ(std::signbit(read.count.value), c.count < 0) << c.what;  // a zero is never -0
        EXPECT_EQ(result.lastKey, c.lastKey) << c.what;
        // Typing 0 over the shown 0, or taking a digit back, is not a change: only the final value
        // counts.
        EXPECT_EQ(result.changed, c.changed) << c.what;
        EXPECT_TRUE(read.session.backend.scriptDone()) << c.what;
        // The field is redrawn from the final value with the same picture.
        EXPECT_EQ(read.session.screen().rowText(5, 52, 56), runtime::pictureText(c.count, "99999")) << c.what;
    }
}

TEST(EntryField, ShownZeroIsFourBlanksAndZero) {
    CountRead read;
    // The five picture places hold the 0 right-aligned.
    EXPECT_EQ(read.session.screen().rowText(5, 52, 56), "    0");
    EXPECT_EQ(read.session.screen().at(5, 52).attr, attribute(screen::Black, screen::LightGrey));
}

TEST(EntryField, FailedTestShowsTheValueRightAlignedWithTheCursorFirst) {
    CountRead read;
    // 06000 fills the five places and ends the entry, but 6,000 fails the test, so count already
    // holds 6,000 while the read waits again with the cursor on the first place.
    testing::runUntilWaiting([&] { read.read({'0', '6', '0', '0', '0'}); });
    EXPECT_EQ(read.count.value, 6000);
    EXPECT_EQ(read.session.backend.shown.rowText(5, 52, 56), " 6000");
    EXPECT_EQ(read.session.screen().cursorRow(), 5);
    EXPECT_EQ(read.session.screen().cursorColumn(), 52);
    // The next digit empties the field again.
    read.session.backend.keys({'7', key::Enter});
    read.fields.read(read.session.context);
    EXPECT_EQ(read.count.value, 7);
}

TEST(EntryField, UnselectedWhileWaitingEnhancedWhileReading) {
    testing::Session session;
    // Unselected fields take the fifth colour, red on green, and the field being read takes the
    // second, yellow on blue.
    session.screen().colours.set("W/N,GR+/B,,,R/G");
    std::string name = "abc";
    EntryList fields;
    fields.add({3, 10, name, "cNome", "", {}});
    fields.show(session.context);
    // Columns 9 and 13 are blank: the field covers only the three characters of its string.
    EXPECT_EQ(session.screen().rowText(3, 9, 13), " abc ");
    EXPECT_EQ(session.screen().at(3, 10).attr, attribute(screen::Red, screen::Green));
    testing::runUntilWaiting([&] { fields.read(session.context); });
    EXPECT_EQ(session.backend.shown.at(3, 12).attr, attribute(screen::Yellow, screen::Blue));
    EXPECT_EQ(session.backend.shown.at(3, 13).attr, attribute(screen::LightGrey, screen::Black));  // no delimiter
    session.backend.key(key::Enter);
    fields.read(session.context);
    EXPECT_EQ(session.screen().at(3, 10).attr, attribute(screen::Red, screen::Green));
}

TEST(EntryField, TextEditingKeys) {
    const struct {
        const char* what;
        std::vector<int> keys;
        const char* text;
    } cases[] = {
        {"typing replaces, never empties", {'Z', key::Enter}, "Zario rossi    "},
        {"Del under the cursor", {key::Right, key::Right, key::Del, key::Enter}, "maio rossi     "},
        {"Backspace to the left", {key::Right, key::Right, key::Backspace, key::Enter}, "mrio rossi     "},
        {"Backspace on the first position", {key::Backspace, key::Enter}, "mario rossi    "},
        {"Ctrl+T the word and its blanks", {key::CtrlT, key::Enter}, "rossi          "},
        {"Ctrl+Right then Ctrl+Y", {key::CtrlRight, key::CtrlY, key::Enter}, "mario          "},
        {"Ctrl+Backspace the word to the left", {key::CtrlRight, key::CtrlBackspace, key::Enter}, "rossi          "},
        {"End then Ctrl+Left", {key::End, key::CtrlLeft, 'X', key::Enter}, "mario Xossi    "},
        {"End is the last position", {key::End, 'X'}, "mario rossi   X"},
        {"Left, Right", {key::Left, key::Right, 'Q', key::Enter}, "mQrio rossi    "},
        {"Ctrl+Right past the last word", {key::CtrlRight, key::CtrlRight, 'X'}, "mario rossi   X"},
        {"Esc keeps the old text", {'a', 'b', key::Esc}, "mario rossi    "},
        {"Ctrl+U gives back the start", {'a', 'b', key::CtrlU, 'L', key::Enter}, "Lario rossi    "},
    };
    for (const auto& c : cases) {
        testing::Session session;
        // Fifteen places: a word, one blank, a second word and four trailing blanks. Ctrl+T
        // removes the first word with its blank; Ctrl+Right moves to the second word's start at
        // place 6; End then X, or Ctrl+Right twice then X, fill the last place and end the read
        // without Enter.
        std::string name = "mario rossi    ";
        EntryList fields;
        fields.add({3, 10, name, "cNome", "", {}});
        for (int code : c.keys) session.backend.key(code);
        // The read edits name in place; Esc leaves it as it began.
        fields.read(session.context);
        EXPECT_EQ(name, c.text) << c.what;
        EXPECT_TRUE(session.backend.scriptDone()) << c.what;
    }
}

TEST(EntryField, TextFilledToItsEndEndsTheRead) {
    testing::Session session;
    std::string file(10, ' ');
    EntryList fields;
    fields.add({10, 60, file, "cNomeFile", "", {}});
    // Ten characters into a ten-place field: the last one fills it and ends the read.
    session.backend.text("giocatori1");
    const EntryResult result = fields.read(session.context);
    EXPECT_EQ(file, "giocatori1");
    EXPECT_EQ(result.lastKey, '1');
    EXPECT_TRUE(result.changed);
}

TEST(EntryField, InsertModeTogglesWithItsIndicatorAndOutlivesTheField) {
    testing::Session session;
    std::string first = "abc  ";
    EntryList fields;
    fields.add({3, 10, first, "cPrimo", "", {}});
    // Ins turns insert on, so X shifts the text right and the last blank drops off.
    session.backend.keys({key::Ins, 'X', key::Enter});
    fields.read(session.context);
    EXPECT_EQ(first, "Xabc ");
    EXPECT_TRUE(session.context.insertMode);
    EXPECT_EQ(session.screen().rowText(0, 60, 62), "Ins");

    std::string second = "uno  ";
    EntryList next;
    next.add({4, 10, second, "cSecondo", "", {}});
    // Y is inserted into "uno  ", giving "Yuno "; Right moves to place 2, Ins turns insert off and
    // Z overwrites the n.
    session.backend.keys({'Y', key::Right, key::Ins, 'Z', key::Enter});
    next.read(session.context);
    EXPECT_EQ(second, "YuZo ");  // Y inserted, Z overwrites after the switch
    EXPECT_FALSE(session.context.insertMode);
    // Turning insert off blanks the indicator's place on row 0.
    EXPECT_EQ(session.screen().rowText(0, 58, 64), "       ");
}

TEST(EntryField, InsertRefusesToPushACharacterOutOfTheField) {
    testing::Session session;
    session.context.insertMode = true;
    std::string full = "abcde";
    EntryList fields;
    fields.add({3, 10, full, "cPieno", "", {}});
    // There is no trailing blank to lose, so X is refused and Enter ends the read with nothing
    // changed.
    session.backend.keys({'X', key::Enter});
    const EntryResult result = fields.read(session.context);
    EXPECT_EQ(full, "abcde");
    EXPECT_FALSE(result.changed);
}

TEST(EntryField, NumberWithoutPictureUsesItsOwnWidthAndDecimals) {
    testing::Session session;
    // A Number with its own width 4 and 1 decimal: with an empty picture the field takes those.
    runtime::Number result = runtime::Number::field(1.0, 4, 1);
    EntryList fields;
    fields.add({7, 20, result, "risult1", "", {}});
    fields.show(session.context);
    EXPECT_EQ(session.screen().rowText(7, 20, 23), " 1.0");
    session.backend.keys({'0', '.', '5'});  // the last decimal place ends the read
    fields.read(session.context);
    // Width and decimals survive the read.
    EXPECT_EQ(result.value, 0.5);
    EXPECT_EQ(result.width, 4);
    EXPECT_EQ(result.decimals, 1);
    EXPECT_EQ(session.screen().rowText(7, 20, 23), " 0.5");
}

TEST(EntryField, CellEntryOptions) {
    const struct {
        std::vector<int> keys;
        const char* text;
        int lastKey;
        bool changed;
    } cases[] = {
        {{key::Down}, "anna ", key::Down, false},
        {{'e', key::Up}, "enna ", key::Up, true},
        {{'e', key::Tab}, "enna ", key::Tab, true},
        {{key::ShiftTab}, "anna ", key::ShiftTab, false},
        {{'e', key::Esc}, "anna ", key::Esc, false},
        {{key::Ins, 'x', key::Enter}, "xanna", key::Enter, true},
        // Ctrl+Home starts the field again: the typed text becomes what Esc returns to.
        {{'e', key::CtrlHome, key::Esc}, "enna ", key::Esc, true},
        // A change is the content ending other than it began, not a key typed.
        {{'a', key::Enter}, "anna ", key::Enter, false},
        {{'e', key::Left, 'a', key::Down}, "anna ", key::Down, false},
        {{key::Right, 'x', key::Left, 'n', key::Enter}, "anna ", key::Enter, false},
    };
    for (const auto& c : cases) {
        testing::Session session;
        // Marks row 0 where the insert indicator would go, to prove insertIndicator false leaves
        // it alone.
        session.screen().write(0, 60, "---");
        std::string cell = "anna ";
        EntryList fields;
        fields.add({5, 30, cell, "NOMINATIVO", "", {}});
        EntryOptions options;
        // With movesEndRead, Up, Down, Tab and Shift+Tab end the read and come back as lastKey
        // instead of moving between fields.
        options.movesEndRead = true;
        options.insertIndicator = false;
        for (int code : c.keys) session.backend.key(code);
        const EntryResult result = fields.read(session.context, options);
        EXPECT_EQ(cell, c.text) << c.keys.size();
        EXPECT_EQ(result.lastKey, c.lastKey) << c.text;
        // In the last three cases the keys change the text and change it back, so changed is
        // false.
        EXPECT_EQ(result.changed, c.changed) << c.text << " " << c.keys.size();
        EXPECT_EQ(session.screen().rowText(0, 60, 62), "---");  // no insert indicator
        EXPECT_EQ(session.screen().cursorShape(), screen::CursorShape::Underline);  // restored
    }
}

// Every read, with or without options, shows the cursor of the insert mode it is in
// at each key, and gives back the shape it found.
TEST(EntryField, EveryReadShowsTheCursorShapeOfItsInsertMode) {
    for (const bool insertAtStart : {false, true}) {
        SCOPED_TRACE(insertAtStart ? "insert on at the start" : "insert off at the start");
        // The session keeps one screen for each key read, three here for three keys, so the shape
        // can be checked at each key.
        testing::KeyReadSession session;
        session.context.screen().setCursorShape(screen::CursorShape::None);
        session.context.insertMode = insertAtStart;
        std::string name(10, ' ');
        EntryList fields;
        fields.add({10, 60, name, "cNomeFile", "", {}});
        session.keys({key::Ins, key::Ins, key::Enter});
        fields.read(session.context);
        // Insert shows a block cursor and overwrite an underline; the two Ins presses switch the
        // mode and switch it back.
        const screen::CursorShape atStart = insertAtStart ? screen::CursorShape::Block : screen::CursorShape::Underline;
        const screen::CursorShape switched = insertAtStart ? screen::CursorShape::Underline : screen::CursorShape::Block;
        ASSERT_EQ(session.backend.screens.size(), 3u);
        EXPECT_EQ(session.backend.screens[0].cursorShape(), atStart);
        EXPECT_EQ(session.backend.screens[1].cursorShape(), switched);
        EXPECT_EQ(session.backend.screens[2].cursorShape(), atStart);
        EXPECT_EQ(session.context.screen().cursorShape(), screen::CursorShape::None) << "restored";
    }
}

TEST(EntryField, SeveralFieldsAreReadInTurn) {
    testing::Session session;
    std::string first = "aa";
    runtime::Number second = runtime::Number::whole(0);
    EntryList fields;
    fields.add({3, 10, first, "cUno", "", {}});
    fields.add({4, 10, second, "nDue", "99", {}});
    // x overwrites the first place and Enter moves to the second field, where 4 replaces the 0; Up
    // returns to the first field at its start, y gives "ya", Down goes back and PgDn ends the
    // read.
    session.backend.keys({'x', key::Enter, '4', key::Up, 'y', key::Down, key::PgDn});
    const EntryResult result = fields.read(session.context);
    EXPECT_EQ(first, "ya");
    EXPECT_EQ(second.value, 4);
    EXPECT_EQ(result.lastKey, key::PgDn);
    EXPECT_TRUE(result.changed);
}

}  // namespace
}  // namespace griv::dialogs
