/*
 * Shows records of a RecordSource as rows of columns in a screen window, with a heading row,
 * optional heading and footing separator lines, and a highlighted cell at the cursor. The request
 * methods only note what is wanted in flags and counters and take the highlight off;
 * bringUpToDateStep then does one piece of the work per call, in a fixed order ending with the
 * highlight. Each row in rows_ keeps its cell texts and three marks: stale (read again), dirty
 * (draw again) and shows (holds a record). pointerRow_ is the data row whose record is the
 * source's current one; step keeps the two in step, and homePointer brings the current record back
 * to the cursor row.
 */
#include "platform/dialogs/RowBrowser.h"

#include <algorithm>
#include <array>

#include "platform/runtime/Number.h"
#include "platform/runtime/Text.h"

namespace griv::dialogs {

namespace {

int lengthOf(std::string_view text) { return static_cast<int>(text.size()); }

}  // namespace

RowBrowser::RowBrowser(screen::Screen& screen, RecordSource& records, int top, int left, int bottom, int right)
    : screen_(screen), records_(records), top_(top), left_(left), bottom_(bottom), right_(right) {
    // One colour per slot from Standard to Unselected, so slot(1) is the standard colour until
    // setColourList replaces the list.
    for (int s = screen::Standard; s <= screen::Unselected; ++s) colourList_.push_back(screen_.colours[s]);
}

// --- Settings ---------------------------------------------------------------

void RowBrowser::setColourList(std::string_view colours) {
    // Each comma-separated part becomes one slot in order; an unreadable part becomes the standard
    // colour instead of being dropped, so later slot numbers keep their place.
    if (colours.empty()) colours = screen::kStartColours;
    colourList_.clear();
    for (;;) {
        const size_t comma = colours.find(',');
        colourList_.push_back(screen::parseColourSlot(colours.substr(0, comma)).value_or(screen_.colours.standard()));
        if (comma == std::string_view::npos) break;
        colours.remove_prefix(comma + 1);
    }
    // Cells keep slot numbers, not colours, so a redraw is enough: nothing is re-read or
    // re-measured.
    headingsStale_ = true;
    markAllDirty();
    upToDate_ = false;
}

void RowBrowser::setHeadingSeparator(std::string text) {
    headingSeparator_ = std::move(text);
    // Separators change the layout, so the next update measures again, which also resets every
    // row.
    measured_ = false;
    upToDate_ = false;
}

void RowBrowser::setColumnSeparator(std::string text) {
    columnSeparator_ = std::move(text);
    measured_ = false;
    upToDate_ = false;
}

void RowBrowser::setFootingSeparator(std::string text) {
    footingSeparator_ = std::move(text);
    measured_ = false;
    upToDate_ = false;
}

void RowBrowser::addColumn(BrowserColumn column) {
    columns_.push_back(std::move(column));
    // A new column likewise forces a fresh measuring, which sizes it from the current record.
    measured_ = false;
    upToDate_ = false;
}

// Takes effect at the next move; the display is not marked out of date.
void RowBrowser::setSkipRule(SkipRule rule) { skipRule_ = std::move(rule); }

// --- Moves and requests -----------------------------------------------------

void RowBrowser::changed() {
    // Every request starts here: the cursor cell is drawn back in its normal colour so rows that
    // later scroll carry no highlight, and the hit flags are reset to describe only the moves made
    // since.
    if (highlighted_) {
        drawCell(cursorRow_, currentColumn_, false);
        highlighted_ = false;
    }
    upToDate_ = false;
    bottomHit_ = false;
    topHit_ = false;
}

void RowBrowser::moveUp() {
    changed();
    // Moves only add up here; e.g. three moveDown and one moveUp before the next update leave
    // pendingRecords_ at 2 for one applyMoves.
    --pendingRecords_;
}

void RowBrowser::moveDown() {
    changed();
    ++pendingRecords_;
}

void RowBrowser::pageUp() {
    changed();
    --pendingPages_;
}

void RowBrowser::pageDown() {
    changed();
    ++pendingPages_;
}

void RowBrowser::goTop() {
    changed();
    jump_ = Jump::Top;
    // A jump drops the moves still pending, which were counted from the old position.
    pendingRecords_ = pendingPages_ = 0;
}

void RowBrowser::goBottom() {
    changed();
    jump_ = Jump::Bottom;
    pendingRecords_ = pendingPages_ = 0;
}

void RowBrowser::moveLeft() {
    changed();
    // Column moves change currentColumn_ and the layout at once, unlike record moves.
    currentColumn_ = std::max(1, currentColumn_ - 1);
    keepCurrentColumnShown();
}

void RowBrowser::moveRight() {
    changed();
    currentColumn_ = std::min(std::max(columnCount(), 1), currentColumn_ + 1);
    keepCurrentColumnShown();
}

void RowBrowser::firstColumn() {
    changed();
    // Before the first measuring there is no shown range, so the first or the last column is
    // taken.
    currentColumn_ = measured_ ? firstShown_ : 1;
}

void RowBrowser::lastColumn() {
    changed();
    currentColumn_ = measured_ ? std::max(lastShown_, 1) : std::max(columnCount(), 1);
}

void RowBrowser::panHome() {
    changed();
    currentColumn_ = 1;
    keepCurrentColumnShown();
}

void RowBrowser::panEnd() {
    changed();
    currentColumn_ = std::max(columnCount(), 1);
    keepCurrentColumnShown();
}

void RowBrowser::panLeft() {
    changed();
    // With nothing to pan, changed() has still taken the highlight off and marked the display out
    // of date.
    if (!measured_ || firstShown_ <= 1) return;
    --firstShown_;
    placeColumns();
    currentColumn_ = std::clamp(currentColumn_, firstShown_, lastShown_);
    headingsStale_ = true;
    markAllDirty();
}

void RowBrowser::panRight() {
    changed();
    if (!measured_ || lastShown_ >= columnCount()) return;
    // Shift until the column to the right of those shown comes into view.
    const int wanted = lastShown_ + 1;
    // placeColumns always shows firstShown_, so the loop ends at the latest when firstShown_
    // reaches wanted.
    while (lastShown_ < wanted) {
        ++firstShown_;
        placeColumns();
    }
    currentColumn_ = std::clamp(currentColumn_, firstShown_, lastShown_);
    headingsStale_ = true;
    markAllDirty();
}

void RowBrowser::redrawCurrentRow() {
    changed();
    // Only this row is read again and drawn at the next update.
    if (cursorRow_ >= 1 && cursorRow_ <= static_cast<int>(rows_.size())) rows_[cursorRow_ - 1].stale = true;
}

void RowBrowser::redrawAll() {
    changed();
    // applyRedrawAll clears this and re-reads every row around the current record.
    redrawAll_ = true;
    headingsStale_ = true;
}

// Gives the cells in the range the slot pair and redraws those rows at once, clipping the bounds
// to the data rows and columns. The pair lasts until the row is read again, since readRow takes
// pairs from cellOf.
void RowBrowser::paint(int fromRow, int toRow, int fromColumn, int toColumn, ColourPair pair) {
    fromRow = std::max(fromRow, 1);
    toRow = std::min(toRow, dataRows_);
    fromColumn = std::max(fromColumn, 1);
    toColumn = std::min(toColumn, columnCount());
    for (int row = fromRow; row <= toRow; ++row) {
        Row& r = rows_[row - 1];
        if (r.stale) continue;  // its cells are about to be read again anyway
        for (int c = fromColumn; c <= toColumn; ++c) r.cells[c - 1].pair = pair;
        drawRow(row);
    }
    upToDate_ = false;
}

// --- Bringing the display up to date ----------------------------------------

void RowBrowser::bringUpToDate() {
    while (!bringUpToDateStep()) {
    }
}

// Does at most one piece of work, returning false while more remains and true once finish has run.
// Stale rows are read before pending moves because movePage and moveRecords go by the rows' shows
// marks, which are right only after reading; dirty rows come last so a row changed by several
// moves is drawn once.
bool RowBrowser::bringUpToDateStep() {
    if (upToDate_) return true;
    if (!measured_) {
        measure();
        return false;
    }
    if (headingsStale_) {
        drawHeadings();
        return false;
    }
    if (jump_ != Jump::None) {
        applyJump();
        return false;
    }
    if (redrawAll_) {
        applyRedrawAll();
        return false;
    }
    for (int row = 1; row <= dataRows_; ++row) {
        if (rows_[row - 1].stale) {
            readRow(row);
            drawRow(row);
            return false;
        }
    }
    if (pendingPages_ != 0 || pendingRecords_ != 0) {
        applyMoves();
        return false;
    }
    for (int row = 1; row <= dataRows_; ++row) {
        if (rows_[row - 1].dirty) {
            drawRow(row);
            return false;
        }
    }
    finish();
    return true;
}

// Widths come from the current record's values at this moment; numbers are right-aligned by an
// offset. Example: a number shown as "42" under the heading "Amount" gives valueWidth 2, width 6,
// offset 4.
void RowBrowser::measure() {
    measures_.assign(columns_.size(), Measure{});
    for (size_t c = 0; c < columns_.size(); ++c) {
        const table::Value value = columns_[c].value();
        const bool number = !table::isText(value);
        const int valueWidth = number ? lengthOf(runtime::numberText(table::asNumber(value)))
                                      : lengthOf(table::asText(value));
        Measure& m = measures_[c];
        m.valueWidth = valueWidth;
        m.width = std::max(valueWidth, lengthOf(columns_[c].heading()));
        m.offset = number ? m.width - valueWidth : 0;
    }

    // Example: top_ = 2, bottom_ = 10 with both separators gives separator rows 3 and 10 and data
    // rows 4 to 9, so dataRows_ = 6.
    int next = top_ + 1;
    headingSeparatorRow_ = headingSeparator_.empty() ? -1 : next++;
    footingSeparatorRow_ = footingSeparator_.empty() ? -1 : bottom_;
    firstDataRow_ = next;
    const int lastDataRow = footingSeparator_.empty() ? bottom_ : bottom_ - 1;
    dataRows_ = std::max(0, lastDataRow - firstDataRow_ + 1);

    Row blank;
    blank.cells.assign(columns_.size(), CellText{});
    // Every row is replaced by a blank one; the full redraw set below re-reads them all.
    rows_.assign(static_cast<size_t>(dataRows_), blank);
    // The cursor keeps its row while it fits; with no data rows it stays 1.
    cursorRow_ = std::clamp(cursorRow_, 1, std::max(dataRows_, 1));
    highlighted_ = false;

    placeColumns();
    keepCurrentColumnShown();
    measured_ = true;
    headingsStale_ = true;
    redrawAll_ = true;
}

// Starting at firstShown_, takes columns while they and their separators fit; the first counts
// even when wider than the window. The group is centred. Example: window 40, separator 3, widths
// 10, 8 and 20: used = 21, lastShown_ = 2, starts at left_ + 9 and left_ + 22, separator at left_
// + 19.
void RowBrowser::placeColumns() {
    const int count = columnCount();
    placements_.assign(columns_.size(), Placement{});
    if (count == 0) {
        // An empty range, so the loops from firstShown_ to lastShown_ draw nothing.
        firstShown_ = 1;
        lastShown_ = 0;
        return;
    }
    const int windowWidth = right_ - left_ + 1;
    const int separatorWidth = lengthOf(columnSeparator_);
    firstShown_ = std::clamp(firstShown_, 1, count);
    int used = measures_[firstShown_ - 1].width;
    int last = firstShown_;
    while (last < count && used + separatorWidth + measures_[last].width <= windowWidth) {
        used += separatorWidth + measures_[last].width;
        ++last;
    }
    lastShown_ = last;
    int x = left_ + std::max(0, (windowWidth - used) / 2);
    for (int c = firstShown_; c <= lastShown_; ++c) {
        Placement& p = placements_[c - 1];
        if (c > firstShown_) {
            p.separator = x;
            x += separatorWidth;
        }
        p.start = x;
        x += measures_[c - 1].width;
    }
}

void RowBrowser::keepCurrentColumnShown() {
    const int count = columnCount();
    if (count == 0) return;
    currentColumn_ = std::clamp(currentColumn_, 1, count);
    // Without widths there is nothing to place by; measure calls this again after placing.
    if (!measured_ && measures_.size() != columns_.size()) return;  // laid out at the measuring
    const int before = firstShown_;
    if (currentColumn_ < firstShown_) {
        firstShown_ = currentColumn_;
        placeColumns();
    }
    // Shifts right one column at a time; it ends at the latest when the current column is the
    // first shown.
    while (currentColumn_ > lastShown_) {
        ++firstShown_;
        placeColumns();
    }
    if (firstShown_ != before) {
        headingsStale_ = true;
        markAllDirty();
    }
}

void RowBrowser::drawHeadings() {
    // Cleared first so this step counts as done even when the window has no rows.
    headingsStale_ = false;
    if (top_ > bottom_) return;
    const screen::Attribute normal = slot(1);
    // The whole heading row is blanked so headings of columns no longer shown disappear.
    for (int x = left_; x <= right_; ++x) screen_.put(top_, x, ' ', normal);
    for (int c = firstShown_; c <= lastShown_; ++c) {
        const std::string heading = runtime::padded(columns_[c - 1].heading(),
                                                    static_cast<size_t>(measures_[c - 1].width));
        // Headings sit left-aligned at the column's start, while number values sit at start plus
        // offset.
        writeClipped(top_, placements_[c - 1].start, heading, normal);
    }
    if (headingSeparatorRow_ >= 0 && headingSeparatorRow_ <= bottom_) {
        drawSeparatorLine(headingSeparatorRow_, headingSeparator_);
    }
    // The heading separator wins when both separators fall on the same row.
    if (footingSeparatorRow_ > top_ && footingSeparatorRow_ != headingSeparatorRow_) {
        drawSeparatorLine(footingSeparatorRow_, footingSeparator_);
    }
}

void RowBrowser::drawSeparatorLine(int screenRow, std::string_view separator) {
    const screen::Attribute normal = slot(1);
    // Only called for a set separator, so back() has a character.
    const auto last = static_cast<std::uint8_t>(separator.back());
    // The margins and the first column: the last character repeated.
    for (int x = left_; x <= right_; ++x) screen_.put(screenRow, x, last, normal);
    // Every further column: the separator, extended with its last character or cut,
    // over the column separator and the column.
    const int separatorWidth = lengthOf(columnSeparator_);
    for (int c = firstShown_ + 1; c <= lastShown_; ++c) {
        // Example: separator "+-", column separator 3 wide, column 5 wide gives "+-------", its
        // first character over the column separator's first.
        std::string text(separator.substr(0, static_cast<size_t>(separatorWidth + measures_[c - 1].width)));
        text.resize(static_cast<size_t>(separatorWidth + measures_[c - 1].width), static_cast<char>(last));
        writeClipped(screenRow, placements_[c - 1].separator, text, normal);
    }
}

void RowBrowser::applyJump() {
    const Jump jump = jump_;
    // The jump re-reads every row anyway, so a pending full redraw is dropped.
    jump_ = Jump::None;
    redrawAll_ = false;
    if (jump == Jump::Top) {
        records_.goTop();
        pointerRow_ = 1;
        cursorRow_ = 1;
    } else {
        records_.goBottom();
        // back is the negative count actually moved. Example: 6 data rows and 10 records give back
        // = -5, the last record on row 6; with 3 records back = -2 and the cursor lands on row 3.
        const int back = skipRecords(-(dataRows_ - 1));
        pointerRow_ = 1;  // the pointer is now on the record of the first data row
        cursorRow_ = std::max(1, 1 - back);
    }
    markAllStale();
}

void RowBrowser::applyRedrawAll() {
    redrawAll_ = false;
    // Back from the current record by cursor row - 1 (fewer at the start of the view):
    // the pointer is then on the record of the first data row.
    if (cursorRow_ > 1) skipRecords(-(cursorRow_ - 1));
    pointerRow_ = 1;
    markAllStale();
}

void RowBrowser::applyMoves() {
    // Moves count from the cursor's record, so the pointer goes there first; pages come one at a
    // time before single records, e.g. pages 2 and records -1 give two page-downs, then one record
    // back.
    homePointer();
    const int pages = pendingPages_;
    const int moves = pendingRecords_;
    pendingPages_ = pendingRecords_ = 0;
    for (int p = 0; p < std::abs(pages); ++p) movePage(pages > 0 ? 1 : -1);
    if (moves != 0) moveRecords(moves);
}

void RowBrowser::moveRecords(int count) {
    if (dataRows_ == 0) return;
    const int from = cursorRow_;
    const int moved = step(count);
    if (moved == 0) {
        (count > 0 ? bottomHit_ : topHit_) = true;
        return;
    }
    const int target = from + moved;
    // Example: 6 data rows, cursor on 5, moved 3: target 8, the window scrolls up 2 and the cursor
    // stays on row 6, with the pointer going from 8 to 6.
    if (target > dataRows_) {
        scrollUp(target - dataRows_);
        cursorRow_ = dataRows_;
    } else if (target < 1) {
        scrollDown(1 - target);
        cursorRow_ = 1;
    } else {
        cursorRow_ = target;
        // A row that showed no record (the row past the last one) must be read.
        for (int row = std::min(from, target); row <= std::max(from, target); ++row) {
            if (!rows_[row - 1].shows) rows_[row - 1].stale = rows_[row - 1].shows = true;
        }
    }
}

void RowBrowser::movePage(int direction) {
    if (dataRows_ == 0) return;
    if (direction > 0) {
        const int last = lastShownRow();
        step(last - pointerRow_);  // to the lowest record on screen
        const int moved = step(dataRows_);
        if (moved == 0) {
            // The last record is on screen already: the cursor goes to it.
            if (cursorRow_ == last) bottomHit_ = true;
            cursorRow_ = last;
            return;
        }
        // Example: 6 rows all showing and moved 6 give advance 6, a whole new window; moved 2
        // gives 2. The cursor keeps its row, and scrollUp leaves the pointer on row 6 with the
        // last record reached.
        const int advance = last + moved - dataRows_;
        if (advance <= 0) {
            // The records that follow still fit in the window (a skip rule that reaches further).
            for (int row = last + 1; row <= last + moved; ++row) rows_[row - 1].stale = rows_[row - 1].shows = true;
            cursorRow_ = last + moved;
        } else {
            scrollUp(advance);
        }
    } else {
        step(1 - pointerRow_);  // to the record of the first data row
        const int moved = step(-dataRows_);
        if (moved == 0) {
            if (cursorRow_ == 1) topHit_ = true;
            cursorRow_ = 1;
            return;
        }
        // Example: 6 rows, moved -2: the window scrolls down 2, the pointer goes from -1 back to
        // 1, and the cursor keeps its row.
        scrollDown(-moved);
    }
}

void RowBrowser::finish() {
    if (dataRows_ > 0) {
        const int last = lastShownRow();
        // A cursor below the last row that shows a record moves up to it; when no row shows one it
        // stays.
        if (last >= 1 && cursorRow_ > last) cursorRow_ = last;
        // Leaves the source's current record on the cursor's record, as far as the records reach.
        homePointer();
        if (columnCount() > 0) {
            drawCell(cursorRow_, currentColumn_, true);
            highlighted_ = true;
            // The screen cursor goes to the value's first character, after a number's offset.
            const int column = placements_[currentColumn_ - 1].start + measures_[currentColumn_ - 1].offset;
            screen_.setCursor(firstDataRow_ + cursorRow_ - 1, column);
        }
    }
    upToDate_ = true;
}

// --- Rows -------------------------------------------------------------------

RowBrowser::CellText RowBrowser::cellOf(int column) const {
    const BrowserColumn& source = columns_[column - 1];
    const table::Value value = source.value();
    CellText cell;
    // Needs this row's record current, as readRow arranges; the text is sized by the width measure
    // found for the column.
    cell.text = runtime::padded(table::isText(value) ? table::asText(value) : runtime::numberText(table::asNumber(value)),
                                static_cast<size_t>(measures_[column - 1].valueWidth));
    if (source.hasColourRule()) {
        const std::vector<int> slots = source.colours();
        const int count = static_cast<int>(colourList_.size());
        // The first slot gives the normal colour, the second the highlighted one; numbers outside
        // the colour list are ignored and the pair keeps its value from CellText.
        if (!slots.empty() && slots[0] >= 1 && slots[0] <= count) cell.pair.normal = slots[0];
        if (slots.size() > 1 && slots[1] >= 1 && slots[1] <= count) cell.pair.cursor = slots[1];
    }
    return cell;
}

void RowBrowser::readRow(int row) {
    Row& r = rows_[row - 1];
    r.stale = false;
    r.dirty = true;
    // Below a row that shows no record there is none either: no need to step.
    if (row > 1 && !rows_[row - 2].stale && !rows_[row - 2].shows) {
        r.shows = false;
        return;
    }
    // Steps from the pointer's row to this one; a short step means the records ended, and the
    // pointer stays where the step stopped.
    const int wanted = row - pointerRow_;
    if (step(wanted) != wanted) {
        r.shows = false;
        return;
    }
    r.shows = true;
    // Every column is read, also those out of view, so panning needs only a redraw.
    for (int c = 1; c <= columnCount(); ++c) r.cells[c - 1] = cellOf(c);
}

void RowBrowser::drawRow(int row) {
    Row& r = rows_[row - 1];
    r.dirty = false;
    // The row is rewritten in normal colours, so a highlight on it is gone.
    if (row == cursorRow_) highlighted_ = false;
    const int screenRow = firstDataRow_ + row - 1;
    // A row off the screen is skipped, though it no longer counts as dirty.
    if (screenRow < 0 || screenRow >= screen::kRows) return;
    // The row is composed apart and reaches the screen in one write: a scroll
    // redraws every row of the window.
    const int from = std::max(left_, 0);
    const int to = std::min(right_, screen::kColumns - 1);
    std::array<screen::Cell, screen::kColumns> line;
    const screen::Attribute normal = slot(1);
    line.fill(screen::Cell{' ', normal});
    auto compose = [&](int x, std::string_view text, screen::Attribute attr) {
        for (size_t i = 0; i < text.size(); ++i, ++x) {
            if (x > to) break;
            if (x >= from) line[static_cast<size_t>(x)] = {static_cast<std::uint8_t>(text[i]), attr};
        }
    };
    // Separators go in first, then the cells; a row with no record shows only separators on
    // blanks.
    for (int c = firstShown_ + 1; c <= lastShown_; ++c) compose(placements_[c - 1].separator, columnSeparator_, normal);
    if (r.shows) {
        for (int c = firstShown_; c <= lastShown_; ++c) {
            const CellText& cell = r.cells[c - 1];
            compose(placements_[c - 1].start + measures_[c - 1].offset, cell.text, slot(cell.pair.normal));
        }
    }
    if (from <= to) screen_.putCells(screenRow, from, &line[static_cast<size_t>(from)], to - from + 1);
}

void RowBrowser::drawCell(int row, int column, bool highlighted) {
    // Does nothing for a row or column out of view or a row with no record.
    if (row < 1 || row > dataRows_ || !isShown(column)) return;
    const Row& r = rows_[row - 1];
    if (!r.shows) return;
    const CellText& cell = r.cells[column - 1];
    writeClipped(firstDataRow_ + row - 1, placements_[column - 1].start + measures_[column - 1].offset, cell.text,
                 slot(highlighted ? cell.pair.cursor : cell.pair.normal));
}

void RowBrowser::writeClipped(int screenRow, int screenColumn, std::string_view text, screen::Attribute attr) {
    for (size_t i = 0; i < text.size(); ++i) {
        const int x = screenColumn + static_cast<int>(i);
        // Clips to the window's columns only; the screen row is used as given.
        if (x > right_) break;
        if (x >= left_) screen_.put(screenRow, x, static_cast<std::uint8_t>(text[i]), attr);
    }
}

// --- Helpers ----------------------------------------------------------------

int RowBrowser::skipRecords(int count) { return skipRule_ ? skipRule_(count) : records_.skip(count); }

int RowBrowser::step(int count) {
    // pointerRow_ follows every move made here; skipRecords alone is used only where the pointer
    // is set afterwards, in applyJump and applyRedrawAll.
    const int moved = skipRecords(count);
    pointerRow_ += moved;
    return moved;
}

// Example: pointer on row 1 and cursor on row 4 give a step of 3 forward.
void RowBrowser::homePointer() { step(cursorRow_ - pointerRow_); }

void RowBrowser::scrollUp(int count) {
    // Count is limited to the window's rows, beyond which every row is new anyway.
    count = std::min(count, dataRows_);
    scrollScreen(count);
    // Rows keep their cells as they move up; the count rows entering at the bottom are marked to
    // be read and drawn.
    std::rotate(rows_.begin(), rows_.begin() + count, rows_.end());
    for (int row = dataRows_ - count + 1; row <= dataRows_; ++row) {
        Row& r = rows_[row - 1];
        r.stale = r.shows = r.dirty = true;
    }
    // Each record is now count rows higher: after scrolling up 2, the record on row 5 is on row 3.
    pointerRow_ -= count;
    highlighted_ = false;
}

void RowBrowser::scrollDown(int count) {
    count = std::min(count, dataRows_);
    scrollScreen(-count);
    std::rotate(rows_.begin(), rows_.end() - count, rows_.end());
    for (int row = 1; row <= count; ++row) {
        Row& r = rows_[row - 1];
        r.stale = r.shows = r.dirty = true;
    }
    pointerRow_ += count;
    highlighted_ = false;
}

void RowBrowser::scrollScreen(int count) {
    // The rows that stay on screen move with their cells (the highlight is already
    // off); a row still waiting to be drawn keeps its mark and is drawn later.
    screen_.scroll(firstDataRow_, left_, firstDataRow_ + dataRows_ - 1, right_, count, screen::Cell{' ', slot(1)});
}

void RowBrowser::markAllStale() {
    // Each row is read again and drawn.
    for (Row& r : rows_) r.stale = r.dirty = true;
    highlighted_ = false;
}

void RowBrowser::markAllDirty() {
    // The kept cells are only drawn again, as after a change of layout or colours.
    for (Row& r : rows_) r.dirty = true;
    highlighted_ = false;
}

int RowBrowser::lastShownRow() const {
    // Counts rows from the top until the first with no record, so 0 when the first row shows none.
    int row = 0;
    while (row < dataRows_ && rows_[row].shows) ++row;
    return row;
}

bool RowBrowser::isShown(int column) const { return measured_ && column >= firstShown_ && column <= lastShown_; }

screen::Attribute RowBrowser::slot(int number) const {
    if (colourList_.empty()) return screen_.colours.standard();
    // Slots count from 1; a number outside the list gets the first, e.g. with 3 slots slot(5)
    // gives slot 1's colour.
    if (number < 1 || number > static_cast<int>(colourList_.size())) return colourList_.front();
    return colourList_[static_cast<size_t>(number - 1)];
}

}  // namespace griv::dialogs
