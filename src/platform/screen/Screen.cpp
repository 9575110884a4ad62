/*
 * Draws into a fixed 80 x 25 array of cells and keeps, for each row, one span from the leftmost to
 * the rightmost changed column. Every drawing call ends in put, putCells or scroll, which change
 * cells and widen the row's span through touch; a backend empties the spans with takeDirty. put
 * marks a cell only when its byte or attribute really changes, so drawing the same text again
 * leaves nothing to send.
 */
#include "platform/screen/Screen.h"

#include <algorithm>

namespace griv::screen {

// Every row starts dirty, so the first backend pass sends the whole screen.
Screen::Screen() { markAllDirty(); }

void Screen::touch(int row, int column) {
    DirtySpan& span = dirty_[static_cast<size_t>(row)];
    span.first = std::min(span.first, column);
    // A span only widens: touching columns 5 and then 60 marks 5 to 60, the unchanged cells
    // between them included.
    span.last = std::max(span.last, column);
}

void Screen::put(int row, int column, std::uint8_t byte, Attribute attr) {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return;
    Cell& cell = cells_[index(row, column)];
    const Cell next{byte, attr};
    // An identical cell is not marked, so redrawing what is already there leaves the spans as they
    // were.
    if (cell == next) return;
    cell = next;
    touch(row, column);
}

void Screen::putCells(int row, int column, const Cell* cells, int count) {
    if (row < 0 || row >= kRows) return;
    // A negative start column skips that many source cells: column -3 with 10 cells writes source
    // cells 3 to 9 from column 0.
    if (column < 0) {
        cells -= column;
        count += column;
        column = 0;
    }
    count = std::min(count, kColumns - column);
    int first = kColumns;
    int last = -1;
    Cell* target = &cells_[index(row, column)];
    for (int i = 0; i < count; ++i) {
        if (target[i] == cells[i]) continue;
        target[i] = cells[i];
        first = std::min(first, column + i);
        last = column + i;
    }
    // Touching only the first and last changed columns gives the same span as touching each of
    // them.
    if (last >= 0) {
        touch(row, first);
        touch(row, last);
    }
}

void Screen::write(int row, int column, std::string_view text, Attribute attr) {
    if (row < 0 || row >= kRows) return;
    column = std::max(column, 0);
    for (char c : text) {
        // Past column 79 the text goes on at column 0 of the next row; past row 24 it stops.
        if (column >= kColumns) {
            column = 0;
            if (++row >= kRows) break;
        }
        put(row, column++, static_cast<std::uint8_t>(c), attr);
    }
    // Text that ends at a row's end leaves the cursor on column 79 of that row, not at the next
    // row's start.
    setCursor(row < kRows ? row : kRows - 1, std::min(column, kColumns - 1));
}

void Screen::writeColoured(int row, int column, std::string_view text, std::string_view colour) {
    write(row, column, text, firstSlotOr(colour, colours.standard()));
}

void Screen::fill(int top, int left, int bottom, int right, std::uint8_t byte, Attribute attr) {
    for (int r = std::max(top, 0); r <= std::min(bottom, kRows - 1); ++r) {
        for (int c = std::max(left, 0); c <= std::min(right, kColumns - 1); ++c) put(r, c, byte, attr);
    }
}

void Screen::scroll(int top, int left, int bottom, int right, int count, Cell vacated) {
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, kRows - 1);
    right = std::min(right, kColumns - 1);
    if (top > bottom || left > right || count == 0) return;
    const int height = bottom - top + 1;
    const size_t width = static_cast<size_t>(right - left + 1);
    auto rowStart = [&](int row) { return cells_.begin() + static_cast<std::ptrdiff_t>(index(row, left)); };
    // moved is how many rows keep content; a count as large as the height moves nothing and fills
    // every row. Rows 0 to 9 with count 3: rows 3 to 9 go to 0 to 6, and rows 7 to 9 are filled.
    const int moved = std::abs(count) >= height ? 0 : height - std::abs(count);
    if (count > 0) {
        // Upward moves copy top to bottom, so each source row is read before it is overwritten.
        for (int i = 0; i < moved; ++i) std::copy_n(rowStart(top + i + count), width, rowStart(top + i));
        for (int i = moved; i < height; ++i) std::fill_n(rowStart(top + i), width, vacated);
    } else {
        // Downward moves copy bottom to top for the same reason.
        for (int i = moved - 1; i >= 0; --i) std::copy_n(rowStart(top + i), width, rowStart(top + i - count));
        for (int i = 0; i < height - moved; ++i) std::fill_n(rowStart(top + i), width, vacated);
    }
    // Cells are copied directly rather than through put, so every row of the rectangle is marked
    // across its whole width.
    for (int row = top; row <= bottom; ++row) {
        touch(row, left);
        touch(row, right);
    }
}

void Screen::box(int top, int left, int bottom, int right, std::string_view frame, Attribute attr) {
    // Fewer than eight frame characters, or an upside-down rectangle, draws nothing.
    if (frame.size() < 8 || bottom < top || right < left) return;
    auto ch = [&](size_t i) { return static_cast<std::uint8_t>(frame[i]); };
    // A box only two rows or two columns wide has no inside, and fill then draws nothing.
    if (frame.size() >= 9) fill(top + 1, left + 1, bottom - 1, right - 1, ch(8), attr);
    for (int c = left + 1; c < right; ++c) {
        put(top, c, ch(1), attr);
        put(bottom, c, ch(5), attr);
    }
    for (int r = top + 1; r < bottom; ++r) {
        put(r, right, ch(3), attr);
        put(r, left, ch(7), attr);
    }
    put(top, left, ch(0), attr);
    put(top, right, ch(2), attr);
    put(bottom, right, ch(4), attr);
    put(bottom, left, ch(6), attr);
    setCursor(top + 1, left + 1);
}

void Screen::clear() {
    fill(0, 0, kRows - 1, kColumns - 1, ' ', colours.standard());
    setCursor(0, 0);
}

Region Screen::save(int top, int left, int bottom, int right) const {
    // The corners are clamped to the screen, so the saved cells always match the region's own
    // bounds.
    Region region{std::clamp(top, 0, kRows - 1), std::clamp(left, 0, kColumns - 1),
                  std::clamp(bottom, 0, kRows - 1), std::clamp(right, 0, kColumns - 1), {}};
    for (int r = region.top; r <= region.bottom; ++r) {
        for (int c = region.left; c <= region.right; ++c) region.cells.push_back(at(r, c));
    }
    return region;
}

void Screen::restore(const Region& region) {
    size_t i = 0;
    for (int r = region.top; r <= region.bottom; ++r) {
        // Restoring goes through put, so only cells that differ are marked; it stops when the
        // saved cells run out.
        for (int c = region.left; c <= region.right && i < region.cells.size(); ++c, ++i) {
            put(r, c, region.cells[i].byte, region.cells[i].attr);
        }
    }
}

std::string Screen::rowText(int row, int fromColumn, int toColumn) const {
    std::string text;
    for (int c = std::max(fromColumn, 0); c <= std::min(toColumn, kColumns - 1); ++c) {
        text += static_cast<char>(at(row, c).byte);
    }
    return text;
}

void Screen::setCursor(int row, int column) {
    cursorRow_ = std::clamp(row, 0, kRows - 1);
    cursorColumn_ = std::clamp(column, 0, kColumns - 1);
}

DirtySpan Screen::takeDirty(int row) {
    DirtySpan span = dirty_[static_cast<size_t>(row)];
    // Taking a span also resets it, so each change is handed to a backend once.
    dirty_[static_cast<size_t>(row)] = DirtySpan{};
    return span;
}

bool Screen::anyDirty() const {
    return std::any_of(dirty_.begin(), dirty_.end(), [](const DirtySpan& s) { return !s.empty(); });
}

void Screen::markAllDirty() { dirty_.fill(DirtySpan{0, kColumns - 1}); }

std::string centred(std::string_view text, int width) {
    const std::string_view cut = text.substr(0, static_cast<size_t>(std::max(width, 0)));
    // Width 10 and "abc" give 3 blanks, "abc" and then 4 blanks; a text longer than the width is
    // cut and gets no blanks before it.
    const int before = (width - static_cast<int>(cut.size())) / 2;
    std::string result(static_cast<size_t>(before), ' ');
    result += cut;
    result.resize(static_cast<size_t>(width), ' ');
    return result;
}

}  // namespace griv::screen
