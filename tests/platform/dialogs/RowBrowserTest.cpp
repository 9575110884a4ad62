/*
 * Checks RowBrowser, a windowed table over a record list. Each BrowserColumn reads a value for the
 * list's current record, and its colour rule picks slots from the colour list for the normal and
 * cursor cells. Move and redraw calls only record what must change. bringUpToDate, or
 * bringUpToDateStep one step at a time, then positions the list, reads the rows that came into
 * view and draws them, so each request is followed by one of these. The fixture counts value reads
 * to prove that rows already on screen are scrolled rather than read again.
 */
#include "platform/dialogs/RowBrowser.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/runtime/Text.h"
#include "support/RecordList.h"

namespace griv::dialogs {
namespace {

using screen::attribute;
using testing::RecordList;

// Odd-numbered items score 1 and even ones 0, which the colour rules turn into two colour pairs.
struct Item {
    std::string name;  // "R01", "R02", ...
    double score = 0;
};

std::vector<Item> items(int count) {
    std::vector<Item> list;
    for (int i = 1; i <= count; ++i) {
        list.push_back({(i < 10 ? "R0" : "R") + std::to_string(i), static_cast<double>(i % 2)});
    }
    return list;
}

constexpr screen::Attribute kWhite = attribute(screen::LightGrey, screen::Black);   // w/n
constexpr screen::Attribute kInverse = attribute(screen::Black, screen::LightGrey); // n/w
constexpr screen::Attribute kRed = attribute(screen::LightRed, screen::Black);      // r+/n
constexpr screen::Attribute kOnRed = attribute(screen::White, screen::Red);         // w+/r

// A browser shaped like the games browser: rows 0 to 23, heading and footing
// lines of "-", one text column 20 wide whose colour depends on the score.
class RowBrowserTest : public ::testing::Test {
protected:
    // Rebuilds the list on its first record and a browser over rows top to bottom. The final
    // bringUpToDate draws it at once, so each test starts from a full screen. Every value read
    // increments reads.
    void build(int count, int top = 0, int bottom = 23) {
        list.records = items(count);
        list.goTop();
        browser = std::make_unique<RowBrowser>(screen, list, top, 0, bottom, 79);
        browser->setColourList("w/n,n/w,r+/n,w+/r");
        browser->setHeadingSeparator("-");
        browser->setFootingSeparator("-");
        // Each value is padded to 20, which fixes the column's width at 20.
        BrowserColumn column("Name", [this] {
            ++reads;
            return table::Value{runtime::padded(list.current().name, 20)};
        });
        // Slots count from 1 in the colour list. Score 1 gives slot 1 normally and slot 2 under
        // the cursor, and score 0 gives slots 3 and 4.
        column.setColourRule([this]() -> std::vector<int> {
            if (list.current().score > 0) return {1, 2};
            return {3, 4};
        });
        browser->addColumn(column);
        browser->bringUpToDate();
    }

    // The names shown on the data rows (screen rows 2 to 22), "" for a blank row.
    std::vector<std::string> names() const {
        std::vector<std::string> shown;
        for (int row = 2; row <= 22; ++row) shown.push_back(runtime::trimmed(screen.rowText(row, 30, 49)));
        return shown;
    }
    // With top 0, data row n sits on screen row n + 1, under the heading and its line.
    std::string nameOnRow(int dataRow) const { return runtime::trimmed(screen.rowText(dataRow + 1, 30, 49)); }

    // Runs a script: d Down, u Up, D PgDn, U PgUp, t first record, b last record,
    // each followed by a bring-up-to-date.
    void run(std::string_view script) {
        // Each move only queues a change. Calling bringUpToDate after every step makes the screen
        // follow step by step.
        for (char c : script) {
            switch (c) {
                case 'd': browser->moveDown(); break;
                case 'u': browser->moveUp(); break;
                case 'D': browser->pageDown(); break;
                case 'U': browser->pageUp(); break;
                case 't': browser->goTop(); break;
                case 'b': browser->goBottom(); break;
                default: FAIL() << "unknown script step " << c;
            }
            browser->bringUpToDate();
        }
    }

    screen::Screen screen;
    RecordList<Item> list;
    std::unique_ptr<RowBrowser> browser;
    int reads = 0;
};

std::string name(int i) { return (i < 10 ? "R0" : "R") + std::to_string(i); }

TEST_F(RowBrowserTest, LaysOutAndDrawsACentredColumnBetweenTwoLines) {
    // Filling with 'x' first shows which rows the browser writes.
    screen.fill(0, 0, 24, 79, 'x', kWhite);
    build(3);
    // 20 wide in 80: margins 30 and 30; heading row 0, lines on rows 1 and 23, 21 data rows.
    EXPECT_EQ(browser->dataRowCount(), 21);
    EXPECT_EQ(screen.rowText(0), std::string(30, ' ') + "Name" + std::string(46, ' '));
    EXPECT_EQ(screen.rowText(1), std::string(80, '-'));
    EXPECT_EQ(screen.rowText(23), std::string(80, '-'));
    EXPECT_EQ(screen.rowText(2), std::string(30, ' ') + runtime::padded("R01", 20) + std::string(30, ' '));
    EXPECT_EQ(nameOnRow(3), "R03");
    for (int row = 5; row <= 22; ++row) EXPECT_EQ(screen.rowText(row), std::string(80, ' ')) << row;
    EXPECT_EQ(screen.rowText(24), std::string(80, 'x'));  // outside the window: untouched
    // Blanks, heading and lines in slot 1.
    EXPECT_EQ(screen.at(0, 0).attr, kWhite);
    EXPECT_EQ(screen.at(1, 40).attr, kWhite);
    EXPECT_EQ(screen.at(10, 40).attr, kWhite);
    // Column 29 is in the left margin of the first data row, drawn in slot 1.
    EXPECT_EQ(screen.at(2, 29).attr, kWhite);
}

TEST_F(RowBrowserTest, ColoursFollowTheRuleAndTheHighlightTakesTheCursorSlot) {
    build(3);  // R01 and R03 score 1 (slots 1, 2), R02 scores 0 (slots 3, 4)
    EXPECT_EQ(screen.at(2, 30).attr, kInverse);  // the current cell, highlighted
    EXPECT_EQ(screen.at(2, 49).attr, kInverse);
    EXPECT_EQ(screen.at(3, 30).attr, kRed);
    EXPECT_EQ(screen.at(4, 30).attr, kWhite);
    EXPECT_EQ(screen.cursorRow(), 2);
    EXPECT_EQ(screen.cursorColumn(), 30);
    // Moving down redraws R01 in its normal slot 1 and R02 in its cursor slot 4.
    run("d");
    EXPECT_EQ(screen.at(2, 30).attr, kWhite);  // the highlight left it
    EXPECT_EQ(screen.at(3, 30).attr, kOnRed);
    EXPECT_EQ(screen.cursorRow(), 3);
    // A change of the record shows in its colours when its row is read again.
    list.currentRecord()->score = 1;
    browser->redrawCurrentRow();
    browser->bringUpToDate();
    // Score 1 now gives cursor slot 2. After moving up, the row takes normal slot 1.
    EXPECT_EQ(screen.at(3, 30).attr, kInverse);
    run("u");
    EXPECT_EQ(screen.at(3, 30).attr, kWhite);
}

TEST_F(RowBrowserTest, SlotsOutsideTheColourListAreIgnored) {
    list.records = items(2);
    // Without separators the heading is on row 0 and the data starts on row 1. The 3-wide column
    // sits at (80 - 3) / 2 = 38.
    browser = std::make_unique<RowBrowser>(screen, list, 0, 0, 10, 79);
    browser->setColourList("w/n,n/w,r+/n");
    BrowserColumn column("Name", [this] { return table::Value{list.current().name}; });
    column.setColourRule([this]() -> std::vector<int> {
        if (list.position() == 0) return {0, 3};  // 0 names no slot: only the cursor slot changes
        return {4};                             // beyond the three slots: nothing changes
    });
    browser->addColumn(column);
    browser->bringUpToDate();
    EXPECT_EQ(screen.at(1, 38).attr, kRed);    // cursor slot 3 on the current cell
    EXPECT_EQ(screen.at(2, 38).attr, kWhite);  // default normal slot 1
}

TEST_F(RowBrowserTest, EmptyViewShowsThePhantomRecordHighlighted) {
    // build(0) leaves the list empty, so the phantom record is the only row shown.
    list.phantom = {"", 0};
    build(0);
    EXPECT_EQ(screen.rowText(2, 30, 49), std::string(20, ' '));
    EXPECT_EQ(screen.at(2, 30).attr, kOnRed);  // the phantom's score 0 gives slots 3 and 4
    EXPECT_EQ(screen.at(3, 30).attr, kWhite);
    // Moves in an empty view leave the cursor on row 1 and the list at its end. A move down that
    // cannot go further sets bottomHit.
    run("dDub");
    EXPECT_EQ(browser->cursorRow(), 1);
    EXPECT_TRUE(list.eof());
    run("d");
    EXPECT_TRUE(browser->bottomHit());
}

// Records count from 1, and 0 stands for the phantom record.
struct MoveCase {
    const char* title;
    int records;
    const char* script;
    int topRecord;     // shown on the first data row; 0 for the phantom record
    int cursorRecord;  // 0 for the phantom record
    int cursorRow;
    bool bottomHit;
    bool topHit;
};
// A failing case names its script.
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.title; }

class RowBrowserMoves : public RowBrowserTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(RowBrowserMoves, EndWhereTheRulesSay) {
    const MoveCase& c = GetParam();
    build(c.records);
    run(c.script);
    EXPECT_EQ(nameOnRow(1), c.topRecord == 0 ? "" : name(c.topRecord));
    EXPECT_EQ(browser->cursorRow(), c.cursorRow);
    // position is 0-based, and the phantom sits at position records, one past the last.
    EXPECT_EQ(list.position(), c.cursorRecord == 0 ? c.records : c.cursorRecord - 1);  // pointer on the cursor row
    EXPECT_EQ(nameOnRow(c.cursorRow), c.cursorRecord == 0 ? "" : name(c.cursorRecord));
    // The mask keeps only the background, so odd records match slot 2's background, and even ones
    // and the phantom match slot 4's.
    EXPECT_EQ(screen.at(c.cursorRow + 1, 30).attr & 0xF0, c.cursorRecord % 2 == 1 ? 0x70 : 0x40);  // highlighted
    EXPECT_EQ(browser->bottomHit(), c.bottomHit);
    EXPECT_EQ(browser->topHit(), c.topHit);
    // Every data row below the cursor up to the last record shows the next record.
    const std::vector<std::string> shown = names();
    // last is the final record on screen, at most 20 past the top one, since 21 rows are shown.
    const int last = std::min(c.records, c.topRecord + 20);
    for (int row = 1; row <= 21; ++row) {
        const int record = c.topRecord + row - 1;
        EXPECT_EQ(shown[static_cast<size_t>(row - 1)], c.records > 0 && record <= last ? name(record) : "") << row;
    }
}

// With 30 records the last page starts at 30 - 21 + 1 = 10, so "ddddD" from record 5 on row 5
// shows 10 to 30 and keeps row 5, which holds record 14. With 60 records "D" moves the top by a
// full 21 rows to 22, and "DDU" reaches the last page at 40 and comes back to 19.
INSTANTIATE_TEST_SUITE_P(
    Scripts, RowBrowserMoves,
    ::testing::Values(
        MoveCase{"EmptyViewDown", 0, "d", 0, 0, 1, true, false},
        MoveCase{"EmptyViewUp", 0, "u", 0, 0, 1, false, true},
        MoveCase{"UpOnTheFirst", 5, "u", 1, 1, 1, false, true},
        MoveCase{"DownOnTheLast", 5, "dddd" "d", 1, 5, 5, true, false},
        MoveCase{"DownToTheLastDataRow", 30, "dddddddddddddddddddd", 1, 21, 21, false, false},
        MoveCase{"DownScrollsOnTheLastDataRow", 30, "ddddddddddddddddddddd", 2, 22, 21, false, false},
        MoveCase{"UpScrollsOnTheFirstDataRow", 30, "Du", 9, 9, 1, false, false},
        MoveCase{"PageDownFromTheFifthRow", 30, "ddddD", 10, 14, 5, false, false},
        MoveCase{"PageDownWithTheLastOnScreen", 10, "ddD", 1, 10, 10, false, false},
        MoveCase{"PageDownOnTheLast", 10, "DD", 1, 10, 10, true, false},
        MoveCase{"PageDownTwice", 30, "DD", 10, 30, 21, false, false},
        MoveCase{"PageDownByAWholePage", 60, "D", 22, 22, 1, false, false},
        MoveCase{"PageUpBack", 60, "DDU", 19, 19, 1, false, false},
        MoveCase{"PageUpWithTheFirstOnScreen", 30, "ddddU", 1, 1, 1, false, false},
        MoveCase{"PageUpOnTheFirst", 30, "U", 1, 1, 1, false, true},
        MoveCase{"PageUpNeverBeforeTheFirst", 30, "ddddDU", 1, 5, 5, false, false},
        MoveCase{"LastRecordOfALongView", 30, "b", 10, 30, 21, false, false},
        MoveCase{"LastRecordOfAShortView", 10, "b", 1, 10, 10, false, false},
        MoveCase{"FirstRecordAgain", 60, "DDdt", 1, 1, 1, false, false},
        MoveCase{"UpAfterTheLastRecord", 30, "bu", 10, 29, 20, false, false}),
    [](const ::testing::TestParamInfo<MoveCase>& param) { return std::string(param.param.title); });

TEST_F(RowBrowserTest, MovesReadOnlyTheRowsThatComeIntoView) {
    build(60);
    // One read measures the column's width, then 21 fill the window.
    EXPECT_EQ(reads, 1 + 21);  // the measuring, then the window
    struct Step {
        const char* script;
        int reads;
    };
    // Moving the cursor within the window reads nothing. A scroll reads only the new row, and
    // paging or going to the top reads a whole window.
    const Step steps[] = {
        {"d", 0}, {"ddddddddddddddddddd", 0},  // the cursor walks down to the last data row
        {"d", 1},                              // scrolls: one new row
        {"D", 21}, {"U", 21}, {"u", 0}, {"t", 21},
    };
    for (const Step& s : steps) {
        reads = 0;
        run(s.script);
        EXPECT_EQ(reads, s.reads) << s.script;
    }
    reads = 0;
    // redrawCurrentRow rereads one row and redrawAll rereads the whole window. A browser already
    // up to date reads nothing.
    browser->redrawCurrentRow();
    browser->bringUpToDate();
    EXPECT_EQ(reads, 1);
    reads = 0;
    browser->redrawAll();
    browser->bringUpToDate();
    EXPECT_EQ(reads, 21);
    reads = 0;
    browser->bringUpToDate();  // nothing to do
    EXPECT_EQ(reads, 0);
}

TEST_F(RowBrowserTest, ScrollingRowsKeepTheirContentsWithoutBeingRead) {
    build(30);
    // 21 moves down scroll the window by one, so R02 comes to the top.
    run("ddddddddddddddddddddd");
    // Rows scrolled from their old place show the right records, colours included.
    EXPECT_EQ(nameOnRow(1), "R02");
    // R02 scores 0 and shows slot 3, and R21 scores 1 and shows slot 1, although only R22 came
    // into view. R22, under the cursor, shows slot 4.
    EXPECT_EQ(screen.at(2, 30).attr, kRed);
    EXPECT_EQ(nameOnRow(20), "R21");
    EXPECT_EQ(screen.at(21, 30).attr, kWhite);
    EXPECT_EQ(nameOnRow(21), "R22");
    EXPECT_EQ(screen.at(22, 30).attr, kOnRed);
}

TEST_F(RowBrowserTest, RedrawAllAfterADeletionKeepsTheCursorRow) {
    build(30);
    // Nine moves down put R10 on data row 10. It is then erased and the pointer sent to the top.
    run("ddddddddd");  // the tenth data row
    list.records.erase(list.records.begin() + list.position());
    list.goTop();  // where a pack leaves the pointer
    browser->redrawAll();
    browser->bringUpToDate();
    EXPECT_EQ(nameOnRow(1), "R01");
    // The top stays R01 and the cursor keeps row 10, which now holds R11. The pointer ends on that
    // record.
    EXPECT_EQ(browser->cursorRow(), 10);
    EXPECT_EQ(nameOnRow(10), "R11");
    EXPECT_EQ(list.current().name, "R11");
}

TEST_F(RowBrowserTest, RedrawAllWithFewerRecordsPutsTheCursorOnTheLast) {
    build(10);
    run("ddddddddd");
    list.records.erase(list.records.begin() + list.position());
    list.goTop();
    browser->redrawAll();
    browser->bringUpToDate();
    // Only 9 records remain, so the cursor cannot stay on row 10. It goes to the last record, R09
    // on row 9, and row 10 is left blank.
    EXPECT_EQ(browser->cursorRow(), 9);
    EXPECT_EQ(list.current().name, "R09");
    EXPECT_EQ(nameOnRow(10), "");
}

TEST_F(RowBrowserTest, RedrawAllOfAnEmptiedViewShowsThePhantom) {
    build(1);
    list.records.clear();
    list.goTop();
    browser->redrawAll();
    browser->bringUpToDate();
    // The emptied list shows the phantom record on row 1, in its cursor slot 4.
    EXPECT_TRUE(list.eof());
    EXPECT_EQ(screen.rowText(2, 30, 49), std::string(20, ' '));
    EXPECT_EQ(screen.at(2, 30).attr, kOnRed);
}

TEST_F(RowBrowserTest, RedrawAllStartsFromTheCurrentRecordGoingBack) {
    build(30);
    run("dddd");      // the fifth data row
    list.setPosition(19);  // the caller moved the pointer to R20
    browser->redrawAll();
    browser->bringUpToDate();
    // The cursor keeps row 5, and the top comes four records back from the pointer: 20 - 4 = 16.
    EXPECT_EQ(nameOnRow(1), "R16");
    EXPECT_EQ(browser->cursorRow(), 5);
    EXPECT_EQ(list.current().name, "R20");
}

TEST_F(RowBrowserTest, StepByStepReachesTheSameScreen) {
    build(30);
    // whole is row 12 as drawn by one bringUpToDate, for comparison with the stepped browser's
    // text.
    const std::string whole = screen.rowText(12);
    RecordList<Item> other(items(30));
    screen::Screen second;
    RowBrowser stepped(second, other, 0, 0, 23, 79);
    stepped.setColourList("w/n,n/w,r+/n,w+/r");
    stepped.setHeadingSeparator("-");
    stepped.setFootingSeparator("-");
    stepped.addColumn(BrowserColumn("Name", [&] { return table::Value{runtime::padded(other.current().name, 20)}; }));
    int steps = 1;
    while (!stepped.bringUpToDateStep()) ++steps;
    EXPECT_GE(steps, 21);  // at least one step per data row
    EXPECT_TRUE(stepped.upToDate());
    EXPECT_EQ(second.rowText(12), whole);
    // An up-to-date browser returns true at once, and any move makes it due again.
    EXPECT_TRUE(stepped.bringUpToDateStep());
    stepped.moveDown();
    EXPECT_FALSE(stepped.upToDate());
    EXPECT_FALSE(stepped.bringUpToDateStep());
}

TEST_F(RowBrowserTest, TheFirstValueFixesTheWidth) {
    list.records = {{std::string(61, 'a'), 1}, {std::string(61, 'b'), 1}};
    browser = std::make_unique<RowBrowser>(screen, list, 0, 0, 23, 79);
    browser->addColumn(BrowserColumn("H", [this] { return table::Value{list.current().name}; }));
    browser->bringUpToDate();
    // With no separators the data starts on row 1. The first value, 61 wide, sets the column at
    // (80 - 61) / 2 = 9.
    EXPECT_EQ(screen.rowText(1, 9, 69), std::string(61, 'a'));  // 61 wide: left margin 9
    EXPECT_EQ(screen.at(1, 8).byte, ' ');

    // The width is measured once, from the first record. A 60-wide first value gives margin 10,
    // and the 61-wide second record is cut to fit.
    list.records = {{std::string(60, 'a'), 1}, {std::string(61, 'b'), 1}};
    list.goTop();
    screen::Screen other;
    RowBrowser narrow(other, list, 0, 0, 23, 79);
    narrow.addColumn(BrowserColumn("H", [this] { return table::Value{list.current().name}; }));
    narrow.bringUpToDate();
    EXPECT_EQ(other.rowText(2, 10, 69), std::string(60, 'b'));  // cut to the measured 60
    EXPECT_EQ(other.at(2, 70).byte, ' ');
}

// Three columns like a standings view: a text of 20 and two numbers of width 10,
// heading separator "═╤═", column separator " │ ".
TEST_F(RowBrowserTest, SeparatorsExtendWithTheirLastCharacter) {
    struct Standing {
        std::string name;
        double total, extra;
    };
    RecordList<Standing> standings({{runtime::padded("Alpha", 20), 2.5, 4}});
    // The window is columns 1 to 78 and rows 1 to 23: heading on row 1, heading separator on row
    // 2, data from row 3.
    RowBrowser view(screen, standings, 1, 1, 23, 78);
    view.setHeadingSeparator("\xCD\xD1\xCD");
    view.setColumnSeparator(" \xB3 ");
    view.addColumn(BrowserColumn("NAME", [&] { return table::Value{standings.current().name}; }));
    view.addColumn(BrowserColumn("TOTAL", [&] { return table::Value{runtime::Number::field(standings.current().total, 10, 2)}; }));
    view.addColumn(BrowserColumn("EXTRA", [&] { return table::Value{runtime::Number::field(standings.current().extra, 10, 2)}; }));
    view.bringUpToDate();
    // Block 20 + 3 + 10 + 3 + 10 = 46 in 78: left margin 16.
    EXPECT_EQ(screen.rowText(1, 1, 78), std::string(16, ' ') + runtime::padded("NAME", 23) +
                                            runtime::padded("TOTAL", 13) + runtime::padded("EXTRA", 26));
    // The heading separator lies under each 3-wide column separator, at 37 to 39 and 50 to 52. Its
    // last byte fills every other cell of the row.
    std::string line(78, '\xCD');
    line[37] = '\xD1';  // screen column 38
    line[50] = '\xD1';  // screen column 51
    EXPECT_EQ(screen.rowText(2, 1, 78), line);
    EXPECT_EQ(screen.rowText(3, 17, 62), runtime::padded("Alpha", 20) + " \xB3 " + "      2.50" + " \xB3 " + "      4.00");
    // Rows past the last record are blank but still carry the column separators.
    EXPECT_EQ(screen.at(4, 38).byte, 0xB3);  // rows below the last record keep the separators
    EXPECT_EQ(screen.rowText(4, 17, 36), std::string(20, ' '));
    // The cursor sits on the current column's first cell, 17.
    EXPECT_EQ(screen.cursorColumn(), 17);
}

// The table editor's heading separator: a blank, then ═, so a blank stands under
// each column separator.
TEST_F(RowBrowserTest, TwoCharacterHeadingSeparatorLeavesABlankUnderTheColumnSeparator) {
    RecordList<Item> two(items(1));
    RowBrowser view(screen, two, 3, 1, 23, 78);
    view.setHeadingSeparator(" \xCD");
    // With no column separator set, columns are one blank apart. The block is 9 wide with margin
    // (78 - 9) / 2 = 34, so A is at 35 to 38, the gap at 39 and B at 40 to 43.
    view.addColumn(BrowserColumn("A", [&] { return table::Value{std::string("aaaa")}; }));
    view.addColumn(BrowserColumn("B", [&] { return table::Value{std::string("bbbb")}; }));
    view.bringUpToDate();
    // Block 4 + 1 + 4 = 9 in 78: margin 34; the separator of column 2 at screen column 39.
    EXPECT_EQ(screen.rowText(4, 1, 78), std::string(38, '\xCD') + " " + std::string(39, '\xCD'));
    EXPECT_EQ(screen.rowText(3, 35, 43), "A    B   ");
    EXPECT_EQ(screen.rowText(5, 35, 43), "aaaa bbbb");
}

// The player card's window: four columns 20, 20, 9 and 5 wide with "|" between them.
TEST_F(RowBrowserTest, NumbersAreRightAlignedUnderAWiderHeading) {
    RecordList<Item> games(items(2));
    // The window is 72 columns wide and the block is 20 + 1 + 20 + 1 + 9 + 1 + 5 = 57. The margin
    // is (72 - 57) / 2 = 7, so the columns start at 11, 32, 53 and 63.
    RowBrowser view(screen, games, 4, 4, 22, 75);
    view.setColourList("w/n,n/w,g+/n,n/w");
    view.setHeadingSeparator("-");
    view.setColumnSeparator("|");
    view.addColumn(BrowserColumn("First one", [&] { return table::Value{runtime::padded(games.current().name, 20)}; }));
    view.addColumn(BrowserColumn("Second one", [&] { return table::Value{std::string(20, 'x')}; }));
    view.addColumn(BrowserColumn("RESULTTXT", [&] { return table::Value{std::string("1.0 - 0.0")}; }));
    // This column takes the width of its five-letter heading, and the number ends at its right
    // edge, 67.
    view.addColumn(BrowserColumn("Round", [&] { return table::Value{runtime::Number::field(3, 3, 0)}; }));
    view.moveRight();
    view.moveRight();
    view.moveRight();
    // moveRight stops on the last column, 4, rather than wrapping.
    view.moveRight();  // kept on the last column
    view.bringUpToDate();
    EXPECT_EQ(screen.rowText(4, 4, 75), std::string(7, ' ') + runtime::padded("First one", 21) +
                                            runtime::padded("Second one", 21) + "RESULTTXT Round" + std::string(8, ' '));
    EXPECT_EQ(screen.rowText(5, 4, 75), std::string(72, '-'));
    EXPECT_EQ(screen.rowText(6, 11, 67), runtime::padded("R01", 20) + "|" + std::string(20, 'x') + "|1.0 - 0.0|    3");
    EXPECT_EQ(view.currentColumn(), 4);
    // Only the value's cells take the cursor slot, from 65. The column's free cell 63 keeps slot
    // 1.
    EXPECT_EQ(screen.at(6, 65).attr, kInverse);  // the round number, highlighted
    EXPECT_EQ(screen.at(6, 63).attr, kWhite);    // the column's free places stay in slot 1
    EXPECT_EQ(screen.cursorColumn(), 65);
    // Moving left redraws both cells: column 3, from 53, now takes the cursor slot.
    view.moveLeft();
    view.bringUpToDate();
    EXPECT_EQ(screen.at(6, 65).attr, kWhite);
    EXPECT_EQ(screen.at(6, 53).attr, kInverse);
}

class RowBrowserColumns : public ::testing::Test {
protected:
    // The window is 30 columns over five columns of 10, one blank apart. Two fit, 10 + 1 + 10 =
    // 21, while three would need 32. The margin is (30 - 21) / 2 = 4.
    RowBrowserColumns() : list(items(3)), view(screen, list, 0, 0, 10, 29) {
        for (char c = 'A'; c <= 'E'; ++c) {
            view.addColumn(BrowserColumn(std::string(1, c), [c] { return table::Value{std::string(10, c)}; }));
        }
        view.bringUpToDate();
    }
    // The letters of the columns shown on the first data row.
    std::string shown() const {
        // Reads the first data row left to right and keeps each new letter once, giving the
        // visible columns in order.
        std::string letters;
        for (int x = 0; x < 30; ++x) {
            const char c = static_cast<char>(screen.at(1, x).byte);
            if (c != ' ' && (letters.empty() || letters.back() != c)) letters += c;
        }
        return letters;
    }
    screen::Screen screen;
    RecordList<Item> list;
    RowBrowser view;
};

TEST_F(RowBrowserColumns, OnlyWholeColumnsThatFitAreShownAndPanningShiftsThem) {
    EXPECT_EQ(shown(), "AB");  // 10 + 1 + 10 = 21 of 30: margin 4
    EXPECT_EQ(screen.rowText(1, 4, 24), std::string(10, 'A') + " " + std::string(10, 'B'));
    struct Step {
        void (RowBrowser::*move)();
        const char* shown;
        int current;
    };
    // moveRight past the last visible column pans by one. panRight shifts the view and keeps the
    // current column. lastColumn and firstColumn go to the ends of what is shown, and moves stop
    // at either end of the table.
    const Step steps[] = {
        {&RowBrowser::moveRight, "AB", 2}, {&RowBrowser::moveRight, "BC", 3}, {&RowBrowser::panRight, "CD", 3},
        {&RowBrowser::lastColumn, "CD", 4}, {&RowBrowser::panEnd, "DE", 5}, {&RowBrowser::moveRight, "DE", 5},
        {&RowBrowser::firstColumn, "DE", 4}, {&RowBrowser::panLeft, "CD", 4}, {&RowBrowser::panHome, "AB", 1},
        {&RowBrowser::moveLeft, "AB", 1}, {&RowBrowser::panLeft, "AB", 1},
    };
    for (const Step& s : steps) {
        (view.*s.move)();
        view.bringUpToDate();
        EXPECT_EQ(shown(), s.shown);
        EXPECT_EQ(view.currentColumn(), s.current);
        // The heading row shows each visible column's letter over its 10 cells, at 4 and 15.
        EXPECT_EQ(screen.rowText(0, 4, 24), std::string(1, s.shown[0]) + std::string(10, ' ') + s.shown[1] +
                                                std::string(9, ' '));
    }
}

TEST(RowBrowserFit, PanningDoesNothingWhenAllColumnsFit) {
    screen::Screen screen;
    RecordList<Item> list(items(2));
    RowBrowser view(screen, list, 0, 0, 10, 79);
    view.addColumn(BrowserColumn("A", [] { return table::Value{std::string("aa")}; }));
    view.addColumn(BrowserColumn("B", [] { return table::Value{std::string("bb")}; }));
    view.bringUpToDate();
    const std::string before = screen.rowText(1);
    // With every column in view, panRight changes neither the screen nor the current column.
    // lastColumn still moves to column 2.
    view.panRight();
    view.bringUpToDate();
    EXPECT_EQ(screen.rowText(1), before);
    EXPECT_EQ(view.currentColumn(), 1);
    view.lastColumn();
    view.bringUpToDate();
    EXPECT_EQ(view.currentColumn(), 2);
}

TEST_F(RowBrowserTest, PaintHoldsUntilTheRowIsReadAgain) {
    build(3);
    run("d");
    // Screen rows 2 and 3, data rows 1 and 2, take slot 2 at once, before any bringUpToDate.
    browser->paint(1, 2, 1, 1, {2, 2});
    EXPECT_EQ(screen.at(2, 30).attr, kInverse);
    EXPECT_EQ(screen.at(3, 30).attr, kInverse);
    EXPECT_EQ(screen.at(4, 30).attr, kWhite);
    // bringUpToDate keeps the paint even on the cursor row, whose own cursor colour would be slot
    // 4.
    browser->bringUpToDate();
    EXPECT_EQ(screen.at(3, 30).attr, kInverse);
    browser->redrawCurrentRow();
    browser->bringUpToDate();
    EXPECT_EQ(screen.at(2, 30).attr, kInverse);  // still painted: not read again
    EXPECT_EQ(screen.at(3, 30).attr, kOnRed);    // read again: its own colours
}

TEST_F(RowBrowserTest, FlagsClearOnEveryNewMoveAndRequest) {
    build(3);
    // "u" on the first record sets topHit. The next request, even redrawCurrentRow, clears it.
    run("u");
    EXPECT_TRUE(browser->topHit());
    browser->redrawCurrentRow();
    EXPECT_FALSE(browser->topHit());
    run("ddd");
    EXPECT_TRUE(browser->bottomHit());
    browser->moveLeft();
    EXPECT_FALSE(browser->bottomHit());
    // setBottomHit sets the flag directly, and bringUpToDate leaves it set.
    browser->setBottomHit();
    browser->bringUpToDate();
    EXPECT_TRUE(browser->bottomHit());
}

// A skip rule that reaches one step past the last record, as an editor's append mode does.
TEST_F(RowBrowserTest, AReplacedSkipRuleCanReachTheRowPastTheLast) {
    build(21);
    bool append = false;
    // The rule gets a count of records to skip and returns how many it moved, with 0 asking for no
    // move. Moving forward from the end returns 0, so the browser reports the bottom. With append
    // set, a short forward move lands one past the last record and counts that step too.
    browser->setSkipRule([&](int count) {
        if (count > 0 && !list.eof()) {
            const int moved = list.skip(count);
            if (moved < count && append) {
                list.setPosition(static_cast<int>(list.records.size()));
                return moved + 1;
            }
            return moved;
        }
        if (count > 0) return 0;
        if (count == 0) return 0;
        return list.skip(count);
    });
    // "b" puts R21 on the last data row with R01 on top. The "d" after it hits the bottom while
    // append is off.
    run("b");
    run("d");
    EXPECT_TRUE(browser->bottomHit());
    append = true;
    reads = 0;
    // With append on, "d" scrolls by one and reads only the new row, the phantom past the end.
    run("d");
    EXPECT_FALSE(browser->bottomHit());
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(list.eof());
    EXPECT_EQ(nameOnRow(1), "R02");
    EXPECT_EQ(nameOnRow(20), "R21");
    EXPECT_EQ(nameOnRow(21), "");
    EXPECT_EQ(screen.at(22, 30).attr, kOnRed);  // the phantom row, highlighted
    // From the phantom the rule moves no further, so the next "d" hits the bottom.
    run("d");
    EXPECT_TRUE(browser->bottomHit());
}

}  // namespace
}  // namespace griv::dialogs
