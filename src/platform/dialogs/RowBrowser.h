#pragma once
// The row browser: a window of the screen that shows one record of a record
// source per row, under a heading row, in programmable columns and colours.
//
// Moves and redraw requests only take note of what is to be done; bringing the
// display up to date carries them out. It reads only the rows that come into
// view, scrolls the rows that stay on screen, and leaves the record pointer on
// the record of the cursor row. Between two bring-ups the caller may change the
// values of that record; before a redraw of all rows it may also move the record
// pointer anywhere (the redraw starts from there).
//
// Rows and columns are counted from 1; window coordinates are screen rows and
// columns counted from 0, inclusive.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs/BrowserColumn.h"
#include "platform/dialogs/RecordSource.h"
#include "platform/screen/Screen.h"

namespace griv::dialogs {

class RowBrowser {
public:
    // Asked to move n records, moves the record pointer and returns how many it moved.
    using SkipRule = std::function<int(int)>;

    RowBrowser(screen::Screen& screen, RecordSource& records, int top, int left, int bottom, int right);

    // Settings. A colour list is a colour string; its n-th comma-separated colour is slot n.
    void setColourList(std::string_view colours);
    void setHeadingSeparator(std::string text);  // default ""
    void setColumnSeparator(std::string text);   // default " "
    void setFootingSeparator(std::string text);  // default ""
    void addColumn(BrowserColumn column);         // on the right; the columns are measured again
    // Replaces the way the browser steps through the records; an empty rule
    // restores the record source's own skip.
    void setSkipRule(SkipRule rule);

    // Moves: each removes the highlight now and takes effect at the next bring-up-to-date.
    void moveUp();
    void moveDown();
    void pageUp();
    void pageDown();
    void goTop();     // the view from its first record, cursor on the first data row
    void goBottom();  // the last record on the last data row (or the lowest one reached)
    void moveLeft();
    void moveRight();
    void firstColumn();  // the leftmost column shown (home)
    void lastColumn();   // the rightmost column shown (end)
    void panHome();      // the first column of all
    void panEnd();       // the last column of all
    void panLeft();      // shift the columns shown by one, when not all fit
    void panRight();

    // Redraw requests.
    void redrawCurrentRow();  // read the cursor row again from its record
    void redrawAll();         // read the whole window again, starting cursor row - 1 records back

    void bringUpToDate();
    // Does one piece of the work (one row at most) and tells whether the display is now up to date.
    bool bringUpToDateStep();
    bool upToDate() const { return upToDate_; }

    // Gives data rows fromRow..toRow and columns fromColumn..toColumn the colour
    // pair and redraws them now; holds until those rows are read again.
    void paint(int fromRow, int toRow, int fromColumn, int toColumn, ColourPair pair);

    // Set when a move down (up) found no further record, so the pointer moved by none;
    // cleared by every new move and every redraw request.
    bool bottomHit() const { return bottomHit_; }
    bool topHit() const { return topHit_; }
    void setBottomHit() { bottomHit_ = true; }
    void clearTopHit() { topHit_ = false; }

    int cursorRow() const { return cursorRow_; }
    int currentColumn() const { return currentColumn_; }
    int columnCount() const { return static_cast<int>(columns_.size()); }
    int dataRowCount() const { return dataRows_; }  // known after the first bring-up-to-date

private:
    struct CellText {
        std::string text;  // cut or padded to the column's value width
        ColourPair pair;
    };
    struct Row {
        std::vector<CellText> cells;  // one per column, shown or not
        bool shows = false;  // holds a record (the phantom record of an empty view included)
        bool stale = true;   // to be read again from its record
        bool dirty = true;   // to be drawn again from its cells
    };
    struct Measure {
        int width = 0;       // the column's width on screen
        int valueWidth = 0;  // value texts are cut or padded to this
        int offset = 0;      // where the value starts within the column (numbers are right-aligned)
    };
    struct Placement {
        int separator = 0;  // screen column of the separator before it (not for the first shown)
        int start = 0;      // screen column of the column's first position
    };
    enum class Jump { None, Top, Bottom };

    // Steps of the bring-up-to-date.
    void measure();
    void placeColumns();
    void drawHeadings();
    void applyJump();
    void applyRedrawAll();
    void applyMoves();
    void moveRecords(int count);
    void movePage(int pages);
    void finish();

    void readRow(int row);
    void drawRow(int row);
    void drawCell(int row, int column, bool highlighted);
    void drawSeparatorLine(int screenRow, std::string_view separator);
    void writeClipped(int screenRow, int screenColumn, std::string_view text, screen::Attribute attr);

    int skipRecords(int count);  // through the skip rule
    int step(int count);         // the same, keeping track of the pointer's row
    void homePointer();
    void scrollUp(int count);
    void scrollDown(int count);
    void scrollScreen(int count);  // the window's data rows on the screen, up when positive
    void markAllStale();
    void markAllDirty();
    int lastShownRow() const;
    bool isShown(int column) const;
    void keepCurrentColumnShown();
    void changed();  // a move or request: highlight off, flags cleared
    screen::Attribute slot(int number) const;
    CellText cellOf(int column) const;

    screen::Screen& screen_;
    RecordSource& records_;
    SkipRule skipRule_;
    int top_, left_, bottom_, right_;

    std::vector<screen::Attribute> colourList_;
    std::string headingSeparator_;
    std::string columnSeparator_ = " ";
    std::string footingSeparator_;
    std::vector<BrowserColumn> columns_;

    // Layout, fixed at the measuring.
    bool measured_ = false;
    std::vector<Measure> measures_;
    int headingSeparatorRow_ = -1;  // screen rows; -1 when the line is not drawn
    int footingSeparatorRow_ = -1;
    int firstDataRow_ = 0;
    int dataRows_ = 0;
    int firstShown_ = 1;  // columns shown: firstShown_ .. lastShown_
    int lastShown_ = 0;
    std::vector<Placement> placements_;  // per column; meaningful for the shown ones

    std::vector<Row> rows_;
    int cursorRow_ = 1;
    int currentColumn_ = 1;
    int pointerRow_ = 1;  // the data row whose record the record pointer is on (may lie off screen)

    // What the next bring-up-to-date must do.
    bool headingsStale_ = true;
    bool redrawAll_ = false;
    Jump jump_ = Jump::None;
    int pendingRecords_ = 0;
    int pendingPages_ = 0;
    bool upToDate_ = false;
    bool highlighted_ = false;
    bool bottomHit_ = false;
    bool topHit_ = false;
};

}  // namespace griv::dialogs
