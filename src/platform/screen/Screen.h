#pragma once
// The 80 x 25 text screen: cells of a code page 437 byte and a DOS attribute.
//
// Drawing writes cells and nothing else; each row remembers the columns that
// changed since a backend last took them, so a backend sends only those.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/Colour.h"

namespace griv::screen {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

struct Cell {
    std::uint8_t byte = ' ';
    Attribute attr = attribute(LightGrey, Black);
    bool operator==(const Cell&) const = default;
};

// Frame strings: corners and edges in the order top-left, top, top-right, right,
// bottom-right, bottom, bottom-left, left; a ninth character fills the inside.
inline constexpr std::string_view kPlainFrame = "---|---|";
inline constexpr std::string_view kSingleFrame = "\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3";  // ┌─┐│┘─└│
inline constexpr std::string_view kDoubleFrame = "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA";  // ╔═╗║╝═╚║

enum class CursorShape { None, Underline, Block };

// A rectangle of saved cells.
struct Region {
    int top = 0, left = 0, bottom = -1, right = -1;
    std::vector<Cell> cells;
};

// Columns of a row changed since the backend last took them; first > last when none.
struct DirtySpan {
    int first = kColumns;
    int last = -1;
    bool empty() const { return first > last; }
};

class Screen {
public:
    Screen();

    ColourSet colours;  // the current colours; writes without a colour use the standard slot

    const Cell& at(int row, int column) const { return cells_[index(row, column)]; }
    void put(int row, int column, std::uint8_t byte, Attribute attr);
    // Writes `count` cells from (row, column) on that one row, cut at the row's end.
    void putCells(int row, int column, const Cell* cells, int count);

    // Writes text from (row, column) in `attr`; past column 79 it goes on on the
    // next row, and it stops at the screen's end. The cursor ends after the text.
    void write(int row, int column, std::string_view text, Attribute attr);
    void write(int row, int column, std::string_view text) { write(row, column, text, colours.standard()); }
    // A colour string for this one write (its first slot); "" means the standard colour.
    void writeColoured(int row, int column, std::string_view text, std::string_view colour);

    void fill(int top, int left, int bottom, int right, std::uint8_t byte, Attribute attr);
    // Moves the cells of a rectangle up by `count` rows (down when negative); the
    // rows it vacates are filled with `vacated`.
    void scroll(int top, int left, int bottom, int right, int count, Cell vacated);
    // Frame from an 8-character frame string (a ninth character fills the inside).
    void box(int top, int left, int bottom, int right, std::string_view frame, Attribute attr);
    // The whole screen blank in the standard colour, cursor at 0,0.
    void clear();

    Region save(int top, int left, int bottom, int right) const;
    void restore(const Region& region);

    // Text of a row's cells (bytes), for the tests that read the screen.
    std::string rowText(int row, int fromColumn = 0, int toColumn = kColumns - 1) const;

    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }
    void setCursor(int row, int column);
    CursorShape cursorShape() const { return cursorShape_; }
    void setCursorShape(CursorShape shape) { cursorShape_ = shape; }

    // Backends take the changed columns of each row and so mark them clean.
    DirtySpan takeDirty(int row);
    bool anyDirty() const;
    void markAllDirty();

private:
    static size_t index(int row, int column) { return static_cast<size_t>(row * kColumns + column); }
    void touch(int row, int column);

    std::array<Cell, kRows * kColumns> cells_{};
    std::array<DirtySpan, kRows> dirty_{};
    int cursorRow_ = 0;
    int cursorColumn_ = 0;
    CursorShape cursorShape_ = CursorShape::Underline;
};

// Text centred in `width`: (width - length) div 2 blanks before, blanks after; cut to width.
std::string centred(std::string_view text, int width);

}  // namespace griv::screen
