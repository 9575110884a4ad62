/*
 * Checks two screen operations and the dirty spans they report. scroll moves a rectangle's rows up
 * or down and fills the rows left behind with a given cell. putCells writes a run of cells into
 * one row and drops any cells that fall off either end.
 */
#include <gtest/gtest.h>

#include "platform/screen/Screen.h"

namespace griv::screen {
namespace {

// Rows 0 to 5 hold "0".."5" across the screen.
Screen numbered() {
    Screen screen;
    for (int row = 0; row < 6; ++row) screen.fill(row, 0, row, 79, static_cast<std::uint8_t>('0' + row), 0x07);
    return screen;
}

TEST(ScreenScroll, MovesTheRectangleAndFillsTheVacatedRows) {
    struct Case {
        int count;
        const char* column5;  // rows 0 to 5 at column 5 afterwards
    };
    // The rectangle covers rows 1 to 4: a count of 1 moves them up one ("0234.5"), -1 moves them
    // down one ("0.1235"), and a count of 4 or more clears all four.
    const Case cases[] = {{1, "0234.5"}, {2, "034..5"}, {-1, "0.1235"}, {3, "04...5"}, {4, "0....5"}, {9, "0....5"}, {0, "012345"}};
    for (const Case& c : cases) {
        Screen screen = numbered();
        // Clearing row 2's dirty span first makes the span read after the scroll come from the
        // scroll alone.
        screen.takeDirty(2);
        screen.scroll(1, 2, 4, 10, c.count, Cell{'.', 0x0C});
        std::string column;
        for (int row = 0; row < 6; ++row) column += static_cast<char>(screen.at(row, 5).byte);
        EXPECT_EQ(column, c.column5) << c.count;
        EXPECT_EQ(screen.at(2, 1).byte, '2') << "outside the rectangle";
        EXPECT_EQ(screen.at(2, 11).byte, '2');
        if (c.count != 0) {
            const DirtySpan span = screen.takeDirty(2);
            EXPECT_EQ(span.first, 2);
            EXPECT_EQ(span.last, 10);
        }
    }
    Screen screen = numbered();
    screen.scroll(1, 2, 4, 10, -1, Cell{'.', 0x0C});
    // The vacated row takes the fill cell's attribute as well as its byte.
    EXPECT_EQ(screen.at(1, 5).attr, 0x0C);
}

TEST(ScreenPutCells, WritesARunCutAtTheRowEndAndMarksOnlyWhatChanged) {
    Screen screen;
    for (int row = 0; row < kRows; ++row) screen.takeDirty(row);
    const Cell run[] = {{' ', 0x07}, {'a', 0x07}, {'b', 0x70}, {' ', 0x07}};
    // Column 77 leaves only three places up to column 79, so the fourth cell is dropped rather
    // than wrapped onto row 4.
    screen.putCells(3, 77, run, 4);
    EXPECT_EQ(screen.rowText(3, 77, 79), " ab");
    EXPECT_EQ(screen.at(3, 79).attr, 0x70);
    EXPECT_EQ(screen.rowText(4, 0, 0), " ");  // nothing spilled onto the next row
    const DirtySpan span = screen.takeDirty(3);
    EXPECT_EQ(span.first, 78);  // column 77 held a blank already
    EXPECT_EQ(span.last, 79);
    // Starting at column -1 drops the first cell, so "a" and "b" land at columns 0 and 1.
    screen.putCells(3, -1, run, 3);
    EXPECT_EQ(screen.rowText(3, 0, 1), "ab");
}

}  // namespace
}  // namespace griv::screen
