/*
 * Runs the pick list in a window and feeds it scripted keys, then reads back the returned entry
 * number and the screen. The window is 15 rows by 61 columns by default. Most cases use the main
 * menu's entries, so the expected positions follow from where that menu has blank entries and
 * which letters its entries start with. A list of 40 entries checks paging on a longer list. Each
 * case queues its keys and a closing Enter, calls pickList, and checks the highlighted entry and
 * the entries on the window's first and last rows.
 */
#include "platform/dialogs/PickList.h"

#include <gtest/gtest.h>

#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/Text.h"
#include "shell/Main.h"
#include "support/Session.h"
#include "support/Waiting.h"

namespace griv::dialogs {
namespace {

using screen::attribute;
using testing::runUntilWaiting;

// Entries use the standard colour. The highlighted entry uses the enhanced colour while the list
// waits.
const screen::Attribute kStandard = attribute(screen::LightGrey, screen::Black);
const screen::Attribute kEnhanced = attribute(screen::Black, screen::LightGrey);

std::vector<std::string> menuTexts() {
    std::vector<std::string> texts;
    for (const auto& entry : shell::mainMenu()) texts.emplace_back(entry.text);
    return texts;
}

struct PickListTest : ::testing::Test {
    testing::Session session;
    Context& context = session.context;
    console::VirtualBackend& backend = session.backend;
    const std::vector<std::string> menu = menuTexts();

    // The defaults put the window at rows 6 to 20 and columns 10 to 70.
    int run(const std::vector<std::string>& entries, int top = 6, int left = 10, int bottom = 20, int right = 70) {
        return pickList(context, top, left, bottom, right, entries);
    }
    // The entry number shown on a window row of the main menu's window, read back from the screen.
    int entryOnRow(const screen::Screen& screen, const std::vector<std::string>& entries, int row) const {
        const std::string text = screen.rowText(row, 10, 70);
        for (size_t i = 0; i < entries.size(); ++i) {
            // Single-blank entries are skipped, since once padded they would match any empty row.
            if (runtime::padded(entries[i], 61) == text && entries[i] != " ") return static_cast<int>(i) + 1;
        }
        // 0 means no entry's text matches the row.
        return 0;
    }
};

struct Case {
    const char* name;
    std::vector<int> keys;
    int highlighted;  // p after the keys
    int firstShown;   // t after the keys
};

void script(console::VirtualBackend& backend, const std::vector<int>& keys) {
    for (int code : keys) backend.key(code);
}

// times repeats one key, and + joins two key scripts.
std::vector<int> times(int count, int code) { return std::vector<int>(static_cast<size_t>(count), code); }

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(PickListTest, MainMenuKeys) {
    using namespace key;
    // As a worked case, Ctrl+X twice and Ctrl+E move the highlight from 1 to 3 and back to 2.
    // Ctrl+C then pages the window to the last page, 5 to 19, keeping the highlight on its second
    // row, which gives 6. A letter found below the window scrolls it until that entry sits on the
    // last row.
    const Case cases[] = {
        {"start", {}, 1, 1},
        {"Up on entry 1", {Up}, 1, 1},
        {"Down", {Down}, 2, 1},
        {"Down to the last row", times(14, Down), 15, 1},
        {"Down from entry 15", times(15, Down), 16, 2},
        {"Down on entry 19", times(19, Down), 19, 5},
        {"Up back into the window's top", times(18, Down) + times(15, Up), 4, 4},
        {"Space to the next blank", {Space}, 2, 1},
        {"Space twice", {Space, Space}, 7, 1},
        {"Space from 15 wraps round", times(14, Down) + std::vector<int>{Space}, 2, 1},
        {"Space from the blank 15", times(13, Down) + std::vector<int>{Space}, 15, 1},
        {"v", {'v'}, 10, 1},
        {"v v", {'v', 'v'}, 11, 1},
        {"v v v", {'v', 'v', 'v'}, 10, 1},
        {"V upper case", {'V'}, 10, 1},
        {"c", {'c'}, 14, 1},
        {"c c back to 1", {'c', 'c'}, 1, 1},
        {"e", {'e'}, 12, 1},
        {"e e", {'e', 'e'}, 13, 1},
        {"e e e", {'e', 'e', 'e'}, 12, 1},
        {"i", {'i'}, 4, 1},
        {"i i", {'i', 'i'}, 6, 1},
        {"i i i", {'i', 'i', 'i'}, 4, 1},
        {"t on the last row", {'t'}, 17, 3},
        {"u on the last row", {'u'}, 19, 5},
        {"u then c comes back into view", {'u', 'c'}, 1, 1},
        {"u then a goes round to entry 3", {'u', 'a'}, 3, 1},
        {"z starts nothing", {'z'}, 1, 1},
        {"PgDn from 1", {PgDn}, 5, 5},
        {"PgDn twice", {PgDn, PgDn}, 19, 5},
        {"PgDn on 19", {End, PgDn}, 19, 5},
        {"PgDn keeps the row", {Down, Down, Down, PgDn}, 8, 5},
        {"PgUp on 1", {PgUp}, 1, 1},
        {"PgUp from 19", {End, PgUp}, 15, 1},
        {"PgUp from 10, window 5-19", std::vector<int>{End} + times(9, Up) + std::vector<int>{PgUp}, 1, 1},
        {"PgUp with entry 1 in the window", {Down, Down, PgUp}, 1, 1},
        {"End", {End}, 19, 5},
        {"End within the window", {'u', Up, Up, End}, 19, 5},
        {"Home", {End, Home}, 1, 1},
        {"Ctrl+PgDn", {CtrlPgDn}, 19, 5},
        {"Ctrl+PgUp", {End, CtrlPgUp}, 1, 1},
        {"Ctrl+Home", {End, CtrlHome}, 5, 5},
        {"Ctrl+End", {CtrlEnd}, 15, 1},
        {"Ctrl+End, window 5-19", {End, Up, Up, Up, Up, Up, CtrlEnd}, 19, 5},
        {"Ctrl letters act as their keys", {'X' - 64, 'X' - 64, 'E' - 64, 'C' - 64}, 6, 5},  // Down Down Up PgDn
        {"others ignored", {F1, Tab, Del, Ins, Backspace, AltZ, Alt1, ShiftTab, CtrlBackspace, F2}, 1, 1},
    };
    // Enter returns the highlighted entry. With 15 rows, the last row shows entry firstShown + 14,
    // which is index firstShown + 13.
    for (const Case& c : cases) {
        script(backend, c.keys);
        backend.key(key::Enter);
        EXPECT_EQ(run(menu), c.highlighted) << c.name;
        const screen::Screen& screen = session.screen();
        EXPECT_EQ(screen.rowText(6, 10, 70), runtime::padded(menu[static_cast<size_t>(c.firstShown - 1)], 61)) << c.name;
        EXPECT_EQ(screen.rowText(20, 10, 70), runtime::padded(menu[static_cast<size_t>(c.firstShown + 13)], 61)) << c.name;
        EXPECT_TRUE(backend.scriptDone()) << c.name;
    }
}

TEST_F(PickListTest, LeavingGivesZero) {
    // Each of these keys leaves the list with 0, whichever entry is highlighted. '[' - 64 is the
    // Escape code.
    for (int code : {key::Esc, key::Left, key::Right, 'D' - 64, 'S' - 64, '[' - 64}) {
        backend.keys({key::Down, code});
        EXPECT_EQ(run(menu), 0) << code;
    }
    backend.keys({key::Down, key::Enter});
    EXPECT_EQ(run(menu), 2);  // a blank entry is an ordinary one
}

TEST_F(PickListTest, HighlightInEnhancedColourWhileWaitingAndStandardAfter) {
    session.screen().setCursorShape(screen::CursorShape::Block);
    // 't' highlights entry 17 and scrolls the window to entries 3 to 17, putting it on the last
    // row.
    backend.keys({'t'});
    runUntilWaiting([&] { run(menu); });
    const screen::Screen& shown = backend.shown;
    EXPECT_EQ(shown.cursorShape(), screen::CursorShape::None);
    for (int row = 6; row <= 20; ++row) {
        const int entry = row - 3;  // entries 3 to 17
        EXPECT_EQ(entryOnRow(shown, menu, row), menu[static_cast<size_t>(entry - 1)] == " " ? 0 : entry) << row;
        for (int column = 10; column <= 70; ++column) {
            // Only the highlighted entry's row, across all 61 columns, is in the enhanced colour.
            EXPECT_EQ(shown.at(row, column).attr, row == 20 ? kEnhanced : kStandard) << row << "," << column;
        }
    }
    EXPECT_EQ(shown.at(20, 9).attr, kStandard);
    EXPECT_EQ(shown.at(20, 71).attr, kStandard);
    EXPECT_EQ(shown.rowText(21, 0, 79), std::string(80, ' '));  // nothing drawn outside the window

    // After the list returns, its entries stay on screen and the highlight goes back to the
    // standard colour. The cursor shape is restored.
    backend.keys({key::Enter});
    EXPECT_EQ(run(menu), 1);
    for (int column = 10; column <= 70; ++column) EXPECT_EQ(session.screen().at(6, column).attr, kStandard);
    EXPECT_EQ(session.screen().cursorShape(), screen::CursorShape::Block);
}

TEST_F(PickListTest, CurrentColoursAreUsed) {
    // The colour string's first slot becomes the standard colour and its second the enhanced one.
    session.screen().colours.set("gr+/b,w+/r");
    backend.keys({key::Down});
    runUntilWaiting([&] { run(menu); });
    EXPECT_EQ(backend.shown.at(6, 10).attr, attribute(screen::Yellow, screen::Blue));
    EXPECT_EQ(backend.shown.at(7, 40).attr, attribute(screen::White, screen::Red));
}

TEST_F(PickListTest, ShortListLongTextsAndTheEmptyEnd) {
    const std::vector<std::string> entries{"Primo", std::string(70, 'L'), "Terzo", "", "dopo la fine"};
    // '#' everywhere shows which cells the list writes: only the window, here rows 2 to 8 and
    // columns 5 to 24.
    session.screen().fill(0, 0, 24, 79, '#', kStandard);
    // The empty fourth entry ends the list. Down stops at "Terzo", and End and PgDn stay there.
    // 'd' finds nothing, since "dopo la fine" lies past the end.
    backend.keys({key::Down, key::Down, key::Down, key::End, key::PgDn, 'd', key::Enter});
    EXPECT_EQ(run(entries, 2, 5, 8, 24), 3);  // the list ends before the empty text
    const screen::Screen& screen = session.screen();
    EXPECT_EQ(screen.rowText(2, 4, 25), "#Primo               #");
    // Longer texts are cut at the window's width.
    EXPECT_EQ(screen.rowText(3, 5, 24), std::string(20, 'L'));
    EXPECT_EQ(screen.rowText(4, 5, 24), "Terzo" + std::string(15, ' '));
    // Rows past the last entry are blanked inside the window, while the columns on either side
    // keep their '#'.
    for (int row = 5; row <= 8; ++row) EXPECT_EQ(screen.rowText(row, 4, 25), "#" + std::string(20, ' ') + "#") << row;
    EXPECT_EQ(screen.rowText(9, 5, 24), std::string(20, '#'));
}

TEST_F(PickListTest, NoEntriesChooseNothing) {
    // An empty list, or one whose first entry is empty, returns 0 without reading any key and
    // blanks the window.
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(run({"", "x"}), 0);
    EXPECT_EQ(session.screen().rowText(6, 10, 70), std::string(61, ' '));
}

TEST_F(PickListTest, PagesOfALongList) {
    std::vector<std::string> entries;
    for (int i = 1; i <= 40; ++i) entries.push_back("Voce " + std::to_string(i));
    using namespace key;
    // PgDn moves the window by 14 rows, one less than its height, and keeps the highlight on its
    // window row. The last page starts at 40 - 14 = 26.
    const Case cases[] = {
        {"PgDn moves the window by a page", {PgDn}, 15, 15},
        {"PgDn keeps the row", {Down, Down, Down, PgDn}, 18, 15},
        {"PgDn near the end", {PgDn, PgDn}, 26, 26},
        {"PgDn to the end", {PgDn, PgDn, PgDn}, 40, 26},
        {"PgUp back to the top page", {PgDn, PgDn, PgUp}, 15, 1},
        {"PgUp into the top page", {Down, Down, Down, PgDn, PgUp}, 15, 1},
        {"PgUp by a page", {End, PgUp}, 26, 12},
        {"PgUp from the middle", {End, Up, Up, Up, Up, Up, Up, Up, Up, PgUp}, 18, 12},
        {"End then Up out of the window", std::vector<int>{End} + times(15, Up), 25, 25},
        {"letter search finds the next entry", {'V'}, 2, 1},
        {"letter search wraps round", {End, 'v'}, 1, 1},
    };
    for (const Case& c : cases) {
        script(backend, c.keys);
        backend.key(Enter);
        EXPECT_EQ(run(entries), c.highlighted) << c.name;
        EXPECT_EQ(session.screen().rowText(6, 10, 70), runtime::padded(entries[static_cast<size_t>(c.firstShown - 1)], 61))
            << c.name;
    }
}

TEST_F(PickListTest, CancelKeyEndsTheProgram) {
    // Alt+C throws ProgramCancelled out of pickList instead of returning a number.
    backend.keys({key::Down, key::AltC});
    EXPECT_THROW(run(menu), runtime::ProgramCancelled);
}

}  // namespace
}  // namespace griv::dialogs
