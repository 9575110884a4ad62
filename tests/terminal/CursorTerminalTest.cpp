// The text cursor as terminals of several kinds show it: wherever the register
// editor shows the cursor (a cell entry, the new row) it is visible, in the normal
// and in the insert shape, at its place; while it browses the cursor is hidden.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/TournamentDriver.h"
#include "support/Session.h"
#include "support/TournamentTables.h"
#include "support/TmuxSession.h"

namespace griv::testing {
namespace {

struct ShownCursor {
    bool visible = false;
    int row = -1, column = -1;
    bool operator==(const ShownCursor&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ShownCursor& cursor) {
    return out << (cursor.visible ? "visible" : "hidden") << " at " << cursor.row << "," << cursor.column;
}

ShownCursor shownCursor(const TmuxSession& s) {
    const std::string text = s.paneFormat("#{cursor_flag} #{cursor_y} #{cursor_x}");
    ShownCursor cursor;
    int flag = 0;
    if (std::sscanf(text.c_str(), "%d %d %d", &flag, &cursor.row, &cursor.column) != 3) return {};
    cursor.visible = flag == 1;
    return cursor;
}

// Waits (up to 3 s) until the terminal shows the cursor as `wanted` says; the cursor
// as last seen.
template <class Wanted>
ShownCursor waitForCursor(const TmuxSession& s, Wanted wanted) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    ShownCursor seen = shownCursor(s);
    while (!wanted(seen) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        seen = shownCursor(s);
    }
    return seen;
}
ShownCursor waitForCursor(const TmuxSession& s, const ShownCursor& expected) {
    return waitForCursor(s, [&](const ShownCursor& seen) { return seen == expected; });
}
bool cursorHidden(const TmuxSession& s) {
    return !waitForCursor(s, [](const ShownCursor& seen) { return !seen.visible; }).visible;
}

ShownCursor visibleAt(int row, int column) { return {true, row, column}; }

class CursorInTerminal : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const std::string reason = TmuxSession::unavailableReason();
        if (!reason.empty()) GTEST_SKIP() << reason;
        writeTournament(prepared.context, {"Rossi", "Verdi"}, {});
    }
    Session prepared;
};

TEST_P(CursorInTerminal, ACellEntryAndTheNewRowShowTheCursorInBothShapes) {
    TmuxSession s(prepared.directory.path(), 80, 25, std::string("TERM=") + GetParam() + " LC_ALL=C.UTF-8");
    TournamentDriver menu(s);
    ASSERT_TRUE(menu.chooseEntry(3)) << menu.failure();  // "Archivio Giocatori"
    ASSERT_TRUE(s.waitForRow(5, 30, "Rossi")) << s.dump();
    EXPECT_TRUE(cursorHidden(s)) << "browsing";

    const ShownCursor firstCell = visibleAt(5, 30);
    s.sendKeys({"Enter"});
    EXPECT_EQ(waitForCursor(s, firstCell), firstCell) << "cell entry, insert off";
    s.sendKeys({"IC"});
    EXPECT_EQ(waitForCursor(s, firstCell), firstCell) << "cell entry, insert switched on";
    s.sendKeys({"Escape"});
    EXPECT_TRUE(cursorHidden(s)) << "browsing again";
    s.sendKeys({"Enter"});
    EXPECT_EQ(waitForCursor(s, firstCell), firstCell) << "cell entry, insert on from its start";
    s.sendKeys({"Escape"});
    EXPECT_TRUE(cursorHidden(s)) << "browsing again";

    const ShownCursor newRow = visibleAt(7, 30);
    s.sendKeys({"Down", "Down"});
    EXPECT_EQ(waitForCursor(s, newRow), newRow) << "new row, insert on";
    s.sendKeys({"IC"});
    EXPECT_EQ(waitForCursor(s, newRow), newRow) << "new row, insert switched off";
    s.sendKeys({"Up"});
    EXPECT_TRUE(cursorHidden(s)) << "append mode left";
    s.sendKeys({"Down"});
    EXPECT_EQ(waitForCursor(s, newRow), newRow) << "new row, insert off from its start";
    s.sendKeys({"IC"});
    EXPECT_EQ(waitForCursor(s, newRow), newRow) << "new row, insert switched on";
    s.sendText("Bianchi");
    EXPECT_EQ(waitForCursor(s, visibleAt(7, 37)), visibleAt(7, 37)) << "typing on the new row";
}

INSTANTIATE_TEST_SUITE_P(TerminalKinds, CursorInTerminal,
                         ::testing::Values("tmux-256color", "screen-256color", "xterm-256color"),
                         [](const ::testing::TestParamInfo<const char*>& kind) {
                             std::string name = kind.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace griv::testing
