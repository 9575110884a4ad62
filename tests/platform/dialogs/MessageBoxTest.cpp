/*
 * Drives the message box through a scripted session and checks what it draws, what it returns and
 * what it leaves behind; the line-breaking helper messageLines is checked on its own. Keys and
 * clicks are queued on the virtual backend before each call, and messageBox uses them up until one
 * closes the box. runUntilWaiting is used where the open box itself is checked, and backend.shown
 * then holds the drawn box. The geometry cases trace the box size from the widest line and the
 * button row, centred on an 80 by 25 screen.
 */
#include "platform/dialogs/MessageBox.h"

#include <gtest/gtest.h>

#include "platform/keyboard/KeyCodes.h"
#include "support/Session.h"
#include "support/Utf8Text.h"
#include "support/Waiting.h"

namespace griv::dialogs {
namespace {

using screen::attribute;
using testing::runUntilWaiting;

// The expected default colours are the box with its text, the selected button, and the untouched
// blank screen around the box.
const screen::Attribute kBox = attribute(screen::White, screen::Red);
const screen::Attribute kSelected = attribute(screen::White, screen::Blue);
const screen::Attribute kBackground = attribute(screen::LightGrey, screen::Black);

// Each test gets a fresh session. shown is the backend's copy of what was displayed.
// session.screen() is the working screen that the dialog restores when it returns.
struct MessageBoxTest : ::testing::Test {
    testing::Session session;
    Context& context = session.context;
    console::VirtualBackend& backend = session.backend;
    const screen::Screen& shown = session.backend.shown;

    std::string shownText(int row, int from, int to) const { return shown.rowText(row, from, to); }
};

TEST_F(MessageBoxTest, ConfirmationExampleGeometry) {
    // The 23-character text is widened to 27, so the box is 27 + 4 = 31 columns wide, from (80 -
    // 31) / 2 = 24 to 54. One text line makes it 5 rows tall, from (25 - 5) / 2 = 10.
    runUntilWaiting([&] { messageBox(context, "Accetti il nuovo turno?", {"NO", "SI"}); });

    // Rows 10 to 14, columns 24 to 54, single-line frame.
    EXPECT_EQ(testing::utf8Row(backend.shown, 10, 24, 54), "┌" + testing::repeated("─", 29) + "┐");
    EXPECT_EQ(testing::utf8Row(backend.shown, 14, 24, 54), "└" + testing::repeated("─", 29) + "┘");
    for (int row = 11; row <= 13; ++row) {
        EXPECT_EQ(testing::utf8Row(backend.shown, row, 24, 24), "│");
        EXPECT_EQ(testing::utf8Row(backend.shown, row, 54, 54), "│");
    }
    // Row 11 holds the text, row 12 is blank and row 13 holds the buttons.
    EXPECT_EQ(shownText(11, 25, 53), "   Accetti il nuovo turno?   ");
    EXPECT_EQ(shownText(12, 25, 53), std::string(29, ' '));
    // "NO" sits at 35 to 36 and "SI" at 41 to 42. Each has a blank on either side, with two more
    // blanks between the buttons.
    EXPECT_EQ(shownText(13, 25, 53), "          NO    SI           ");
    // Outside the box nothing changed.
    EXPECT_EQ(shownText(9, 0, 79), std::string(80, ' '));
    EXPECT_EQ(shown.at(12, 23).attr, kBackground);
    EXPECT_EQ(shown.at(12, 55).attr, kBackground);

    // The highlight covers the selected button's blanks as well as its text, columns 34 to 37 for
    // " NO ". Every other frame and inside cell takes the box colour.
    for (int row = 10; row <= 14; ++row) {
        for (int column = 24; column <= 54; ++column) {
            const bool onNo = row == 13 && column >= 34 && column <= 37;
            EXPECT_EQ(shown.at(row, column).attr, onNo ? kSelected : kBox) << row << "," << column;
        }
    }
    // The cursor is hidden while the box waits.
    EXPECT_EQ(shown.cursorShape(), screen::CursorShape::None);
}

TEST_F(MessageBoxTest, RestoresTheScreenAndTheCursor) {
    screen::Screen& screen = session.screen();
    // Each row gets its own letter and colour, so any cell the box failed to restore would differ
    // from the saved region.
    for (int row = 0; row < screen::kRows; ++row) screen.write(row, 0, std::string(80, static_cast<char>('a' + row)), attribute(static_cast<std::uint8_t>(row % 16), 0));
    screen.setCursor(3, 7);
    screen.setCursorShape(screen::CursorShape::Block);
    const screen::Region before = screen.save(0, 0, 24, 79);

    // Enter is queued before the call. The ';' splits the text into two lines, and Enter takes the
    // first button, which starts selected.
    backend.key(key::Enter);
    EXPECT_EQ(messageBox(context, "Riga uno;Riga due", {"NO", "SI"}), 1);

    // After the call, the working screen, cursor position and cursor shape all match what was
    // there before.
    EXPECT_EQ(screen.save(0, 0, 24, 79).cells, before.cells);
    EXPECT_EQ(screen.cursorRow(), 3);
    EXPECT_EQ(screen.cursorColumn(), 7);
    EXPECT_EQ(screen.cursorShape(), screen::CursorShape::Block);
}

TEST_F(MessageBoxTest, KeysChooseButtons) {
    const std::vector<std::string> yesNo{"NO", "SI"};
    const std::vector<std::string> error{"Quit", "Retry", "Default"};
    const std::vector<std::string> twoS{"Si", "Sempre", "No"};
    // Each case lists keys ending in one that closes the box. buttons refers to one of the three
    // lists above.
    const struct {
        std::vector<int> keys;
        const std::vector<std::string>& buttons;
        int expected;
    } cases[] = {
        {{key::Enter}, yesNo, 1},
        {{key::Space}, yesNo, 1},
        {{key::Right, key::Enter}, yesNo, 2},
        {{key::Tab, key::Space}, yesNo, 2},
        {{key::Right, key::Right, key::Enter}, yesNo, 1},  // after the last, the first
        {{key::Left, key::Enter}, yesNo, 2},               // before the first, the last
        {{key::ShiftTab, key::Enter}, yesNo, 2},
        {{'s'}, yesNo, 2},
        {{'S'}, yesNo, 2},
        {{'n'}, yesNo, 1},
        {{key::Right, 'N'}, yesNo, 1},
        {{key::Esc}, yesNo, 0},
        {{key::Right, key::Esc}, yesNo, 0},
        // Ignored: other characters, other keys.
        {{'x', key::Up, key::Down, key::F1, key::Home, key::AltZ, key::Del, key::Enter}, yesNo, 1},
        {{key::Left, key::Enter}, error, 3},
        {{key::Left, key::Left, key::Left, key::Enter}, error, 1},
        {{'r'}, error, 2},
        {{'D'}, error, 3},
        {{'q'}, error, 1},
        {{'s'}, twoS, 1},  // the first button with that letter
        {{key::Right, key::Right, 's'}, twoS, 1},
    };
    // All cases share one fixture, so scriptDone proves each case used all its keys and left none
    // for the next call. The result is the 1-based button number, or 0 for Esc. A letter closes
    // the box at once, in either case.
    for (const auto& c : cases) {
        for (int code : c.keys) backend.key(code);
        EXPECT_EQ(messageBox(context, "Testo", c.buttons), c.expected) << "case ending " << c.keys.back();
        EXPECT_TRUE(backend.scriptDone());
    }
}

TEST_F(MessageBoxTest, SelectionMovesWithWrapAround) {
    backend.keys({key::Left});  // from "Quit" back round to "Default"
    runUntilWaiting([&] { messageBox(context, "Error", {"Quit", "Retry", "Default"}); });
    // W = B = 28, box 32 columns from 24; buttons from 24 + 3 = 27.
    EXPECT_EQ(shownText(13, 27, 52), " Quit    Retry    Default ");
    // "Quit" and "Retry" keep the box colour. " Default " takes the selected colour from 44 to 52,
    // and 53 is the margin past it.
    EXPECT_EQ(shown.at(13, 27).attr, kBox);
    EXPECT_EQ(shown.at(13, 43).attr, kBox);
    for (int column = 44; column <= 52; ++column) EXPECT_EQ(shown.at(13, column).attr, kSelected) << column;
    EXPECT_EQ(shown.at(13, 53).attr, kBox);
}

TEST_F(MessageBoxTest, MouseClickOnButtonText) {
    const struct {
        std::vector<std::pair<int, int>> clicks;
        int expected;
    } cases[] = {
        {{{13, 41}}, 2},  // "SI" at 41 and 42
        {{{13, 42}}, 2},
        {{{13, 35}}, 1},  // "NO" at 35 and 36
        {{{13, 40}, {13, 43}, {12, 41}, {0, 0}, {13, 38}, {13, 36}}, 1},  // blanks round a text do not count
    };
    // A click on a button's letters closes the box with that button. Clicks on the padding blanks
    // at 40 and 43, on another row or outside the box are ignored, so only the last click of the
    // fourth case counts.
    for (const auto& c : cases) {
        for (const auto& [row, column] : c.clicks) backend.click(row, column);
        EXPECT_EQ(messageBox(context, "Accetti il nuovo turno?", {"NO", "SI"}), c.expected);
        EXPECT_TRUE(backend.scriptDone());
    }
    // A click that misses leaves the first button selected, so Enter then gives 1.
    backend.click(13, 40).key(key::Enter);
    EXPECT_EQ(messageBox(context, "Accetti il nuovo turno?", {"NO", "SI"}), 1);
}

TEST_F(MessageBoxTest, BlankButtonsAreLeftOutAndNoneGivesOk) {
    // No buttons, one empty button, or only blank ones all give a box with a single "Ok" button.
    const std::vector<std::vector<std::string>> lists{{}, {""}, {"   ", ""}};
    for (const auto& buttons : lists) {
        runUntilWaiting([&] { messageBox(context, "Fatto", buttons); });
        // "Fatto" widened to 9, B = 6: box of 13 columns from 33; text at 33 + 2 + 2.
        EXPECT_EQ(shownText(11, 33, 45), "\xB3   Fatto   \xB3");
        EXPECT_EQ(shownText(13, 33, 45), "\xB3    Ok     \xB3");
        EXPECT_EQ(shown.at(13, 37).attr, kSelected);
        // The captured display is cleared, so the next list is checked on a box drawn afresh.
        backend.shown = screen::Screen{};
    }
    backend.keys({key::Right, key::Left, 'x', key::Enter});
    // An empty colour string is accepted. Blank entries are dropped before numbering, so "NO" is 1
    // and "SI" is 2.
    EXPECT_EQ(messageBox(context, "Fatto", {"", " ", "NO", "  ", "SI"}, ""), 1);
    backend.keys({'s'});
    EXPECT_EQ(messageBox(context, "Fatto", {"", " ", "NO", "  ", "SI"}), 2);  // numbered after the leaving out
}

TEST_F(MessageBoxTest, ColourStringGivesBoxAndSwappedSelection) {
    backend.key(key::Right);
    // Right moves the selection to "SI" before the box is shown.
    runUntilWaiting([&] { messageBox(context, "Accetti il nuovo turno?", {"NO", "SI"}, "gr+/g"); });
    const screen::Attribute box = attribute(screen::Yellow, screen::Green);
    EXPECT_EQ(shown.at(10, 24).attr, box);
    EXPECT_EQ(shown.at(11, 30).attr, box);
    EXPECT_EQ(shown.at(13, 34).attr, box);
    // The selected button swaps the box's two colours and takes the dimmer form of each, so Yellow
    // on Green becomes Green on Brown. This covers 40 and 43, the blanks around "SI".
    EXPECT_EQ(shown.at(13, 40).attr, attribute(screen::Green, screen::Brown));
    EXPECT_EQ(shown.at(13, 43).attr, attribute(screen::Green, screen::Brown));

    backend.shown = screen::Screen{};
    runUntilWaiting([&] { messageBox(context, "x", {}, "w+*/b,n/w"); });  // only the first slot counts
    EXPECT_EQ(shown.at(11, 38).attr, attribute(screen::White, screen::LightBlue));
    // White on LightBlue gives a selection of Blue on LightGrey by the same swap.
    EXPECT_EQ(shown.at(13, 38).attr, attribute(screen::Blue, screen::LightGrey));
}

TEST_F(MessageBoxTest, MultiLineGeometry) {
    runUntilWaiting([&] { messageBox(context, "Prima riga;;Terza riga piu' lunga", {"Ok"}); });
    // 3 lines: 7 rows from (25 - 7) div 2 = 9; W = 21, 25 columns from 27; no widening.
    EXPECT_EQ(testing::utf8Row(backend.shown, 9, 27, 51), "┌" + testing::repeated("─", 23) + "┐");
    // "Prima riga" is centred in the 23 inner cells, with the odd blank going to the left: 7
    // before and 6 after.
    EXPECT_EQ(shownText(10, 28, 50), std::string(7, ' ') + "Prima riga" + std::string(6, ' '));
    EXPECT_EQ(shownText(11, 28, 50), std::string(23, ' '));
    EXPECT_EQ(shownText(12, 28, 50), " Terza riga piu' lunga ");
    EXPECT_EQ(shownText(13, 28, 50), std::string(23, ' '));
    EXPECT_EQ(shownText(14, 28, 50), std::string(10, ' ') + "Ok" + std::string(11, ' '));
    EXPECT_EQ(testing::utf8Row(backend.shown, 15, 27, 51), "└" + testing::repeated("─", 23) + "┘");
    // The highlight starts at 37, the blank before "Ok" at 38 and 39. Column 41 lies past its
    // trailing blank.
    EXPECT_EQ(shown.at(14, 37).attr, kSelected);
    EXPECT_EQ(shown.at(14, 41).attr, kBox);
}

TEST_F(MessageBoxTest, WidestAndTallestBoxesFillTheScreen) {
    std::string text;
    // The text is thirty lines of 76 letters, A to Z and then A again. Only 21 are kept, which
    // with the frame, the blank row and the button row fills 25 rows.
    for (int i = 0; i < 30; ++i) text += (i ? ";" : "") + std::string(76, static_cast<char>('A' + i % 26));
    runUntilWaiting([&] { messageBox(context, text); });
    // 21 lines shown: rows 0 to 24; W = 76: columns 0 to 79.
    EXPECT_EQ(testing::utf8Row(backend.shown, 0), "┌" + testing::repeated("─", 78) + "┐");
    EXPECT_EQ(testing::utf8Row(backend.shown, 24), "└" + testing::repeated("─", 78) + "┘");
    EXPECT_EQ(shownText(1, 2, 77), std::string(76, 'A'));
    EXPECT_EQ(shownText(21, 2, 77), std::string(76, 'U'));
    // Row 22 is the blank between the text and the buttons. Row 23 holds the default "Ok" at 39
    // and 40.
    EXPECT_EQ(shownText(22, 1, 78), std::string(78, ' '));
    EXPECT_EQ(shownText(23, 36, 41), "   Ok ");
}

TEST_F(MessageBoxTest, ButtonsWiderThanTheScreenStayInsideTheBox) {
    std::vector<std::string> buttons;
    // Ten buttons of 8 letters each need far more than 76 columns.
    for (int i = 0; i < 10; ++i) buttons.push_back("Bottone" + std::to_string(i));
    runUntilWaiting([&] { messageBox(context, "x", buttons); });
    // B is held at 76: the box spans the screen and the row is cut at the frame.
    EXPECT_EQ(testing::utf8Row(backend.shown, 13, 79, 79), "│");
    // The row shows the frame, the margin and a blank, then "Bottone0", its blank, the two-blank
    // gap, the blank before "Bottone1" and the "B" of "Bottone1".
    EXPECT_EQ(shownText(13, 0, 16), "\xB3   Bottone0    B");
    EXPECT_EQ(shown.at(13, 79).attr, kBox);
}

TEST(MessageLines, BreakingRules) {
    const std::string x57(57, 'x');
    const std::string x58(58, 'x');
    const std::string words = "uno due tre quattro cinque sei sette otto nove dieci undici dodici";  // 66
    const struct {
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        {"", {""}},
        {"a;b;;c", {"a", "b", "", "c"}},
        {"a;", {"a", ""}},
        {x57, {x57}},
        {x57 + " ", {x57}},                          // the break's blank is dropped
        {x57 + " yy", {x57, "yy"}},
        {"a " + std::string(55, 'x') + " zz", {"a " + std::string(55, 'x'), "zz"}},  // the 58th is a blank
        {words, {"uno due tre quattro cinque sei sette otto nove dieci", "undici dodici"}},
        {std::string(70, 'x') + " abc", {std::string(70, 'x'), "abc"}},   // runs on to its first blank
        {std::string(76, 'x') + " abc", {std::string(76, 'x'), "abc"}},
        {std::string(77, 'x') + " abc", {std::string(76, 'x'), "x abc"}},  // cut after 76
        {std::string(100, 'x'), {std::string(76, 'x'), std::string(24, 'x')}},
        {std::string(160, 'x'), {std::string(76, 'x'), std::string(76, 'x'), std::string(8, 'x')}},
        {"ab " + std::string(60, 'x'), {"ab", std::string(60, 'x')}},
        {"a  b" + std::string(57, ' '), {"a  b" + std::string(53, ' '), "   "}},
    };
    // Lines split at ';'. A line over 57 characters breaks at its last blank within the first 58
    // and drops that blank. With no such blank, it runs on to its first blank if that falls within
    // 77, otherwise it is cut after 76. In the last case the blank at 58 is the break, so the
    // first line keeps 53 blanks and the next line gets the three left over.
    for (const auto& c : cases) EXPECT_EQ(messageLines(c.text), c.expected) << '"' << c.text << '"';
}

TEST(MessageLines, AtMostTwentyOneLines) {
    std::string text;
    // 25 numbers, each followed by ';', make 26 lines, the last of them empty.
    for (int i = 0; i < 25; ++i) text += std::to_string(i) + ";";
    const auto lines = messageLines(text);
    // Only the lines "0" to "20" are kept.
    ASSERT_EQ(lines.size(), 21U);
    EXPECT_EQ(lines.back(), "20");
}

}  // namespace
}  // namespace griv::dialogs
