#pragma once
// Keeps the cursor for the time of a scope: its shape, and where asked its place,
// are put back as they were when the guard was made, however the scope is left (a
// return, Esc, or the cancel key unwinding through it).

#include "platform/screen/Screen.h"

namespace griv::screen {

// The cursor of an entry that takes keys: a block in insert mode, an underline otherwise.
inline CursorShape entryShape(bool insertMode) { return insertMode ? CursorShape::Block : CursorShape::Underline; }

class CursorGuard {
public:
    enum class Keeps { Shape, ShapeAndPlace };

    explicit CursorGuard(Screen& screen, Keeps keeps = Keeps::Shape)
        : screen_(screen),
          keeps_(keeps),
          shape_(screen.cursorShape()),
          row_(screen.cursorRow()),
          column_(screen.cursorColumn()) {}
    // The same, the cursor taking `meanwhile` until the guard ends.
    CursorGuard(Screen& screen, CursorShape meanwhile, Keeps keeps = Keeps::Shape) : CursorGuard(screen, keeps) {
        screen_.setCursorShape(meanwhile);
    }
    ~CursorGuard() {
        screen_.setCursorShape(shape_);
        if (keeps_ == Keeps::ShapeAndPlace) screen_.setCursor(row_, column_);
    }
    CursorGuard(const CursorGuard&) = delete;
    CursorGuard& operator=(const CursorGuard&) = delete;

private:
    Screen& screen_;
    Keeps keeps_;
    CursorShape shape_;
    int row_, column_;
};

}  // namespace griv::screen
