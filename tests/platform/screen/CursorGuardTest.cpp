/*
 * Checks the cursor guard. On entry it may set a temporary cursor shape, and when its scope ends
 * it restores the shape, and the position too when asked to keep it. The restore happens whether
 * the scope ends normally or through an exception.
 */
#include "platform/screen/CursorGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace griv::screen {
namespace {

struct CursorState {
    CursorShape shape;
    int row, column;
    bool operator==(const CursorState&) const = default;
};

CursorState stateOf(const Screen& screen) { return {screen.cursorShape(), screen.cursorRow(), screen.cursorColumn()}; }

// Inside the guard the dialogue moves the cursor and changes its shape; the guard
// ends by a return or by an exception unwinding through it (the cancel key's way).
TEST(CursorGuard, GivesBackWhatItKeepsHoweverTheScopeIsLeft) {
    const struct {
        const char* what;
        CursorGuard::Keeps keeps;
        bool unwinds;
        CursorState after;
    } cases[] = {
        {"shape, by a return", CursorGuard::Keeps::Shape, false, {CursorShape::Block, 9, 40}},
        {"shape, unwinding", CursorGuard::Keeps::Shape, true, {CursorShape::Block, 9, 40}},
        {"shape and place, by a return", CursorGuard::Keeps::ShapeAndPlace, false, {CursorShape::Block, 3, 7}},
        {"shape and place, unwinding", CursorGuard::Keeps::ShapeAndPlace, true, {CursorShape::Block, 3, 7}},
    };
    // Each case starts from a Block cursor at row 3, column 7; Shape restores only the shape, so
    // the cursor stays at 9,40, while ShapeAndPlace also returns it to 3,7.
    for (const auto& c : cases) {
        Screen screen;
        screen.setCursor(3, 7);
        screen.setCursorShape(CursorShape::Block);
        try {
            const CursorGuard guard(screen, CursorShape::None, c.keeps);
            EXPECT_EQ(screen.cursorShape(), CursorShape::None) << c.what;
            screen.setCursor(9, 40);
            screen.setCursorShape(CursorShape::Underline);
            // Throwing here makes the restore happen in the guard's destructor during unwinding,
            // which must give the same state as a normal return.
            if (c.unwinds) throw std::runtime_error("unwinding");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(stateOf(screen), c.after) << c.what;
    }
}

TEST(CursorGuard, WithoutAShapeMeanwhileLeavesTheCursorAsItIs) {
    Screen screen;
    screen.setCursorShape(CursorShape::Block);
    {
        // Built without a shape, the guard changes nothing on entry but still restores Block on
        // exit.
        const CursorGuard guard(screen);
        EXPECT_EQ(screen.cursorShape(), CursorShape::Block);
        screen.setCursorShape(CursorShape::None);
    }
    EXPECT_EQ(screen.cursorShape(), CursorShape::Block);
}

}  // namespace
}  // namespace griv::screen
