// The text cursor as terminals of several kinds show it: wherever the register
// editor shows the cursor (a cell entry, the new row) it is visible, in the normal
// and in the insert shape, at its place; while it browses the cursor is hidden. The
// entry fields of the operations send the shape of the insert mode they are in.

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

// The strings a terminal kind takes for the two shapes: DECSCUSR steady block and
// underline where terminfo has Ss, else the "very visible" form and the normal one.
struct ShapeStrings {
    const char* terminal;
    std::string block;
    std::string underline;
};

void PrintTo(const ShapeStrings& kind, std::ostream* out) { *out << kind.terminal; }

// The shape whose string the program sent last from byte `from` of its output on:
// "block", "underline", or "none" when it sent neither.
std::string lastShapeSent(const std::string& output, size_t from, const ShapeStrings& kind) {
    const size_t block = output.rfind(kind.block);
    const size_t underline = output.rfind(kind.underline);
    const auto sentAfter = [&](size_t at) { return at != std::string::npos && at >= from; };
    if (sentAfter(block) && (!sentAfter(underline) || block > underline)) return "block";
    if (sentAfter(underline)) return "underline";
    return "none";
}

// Waits (up to 3 s) until the shape last sent from `from` on is `wanted`; the shape last seen.
std::string waitForShape(const TmuxSession& s, size_t from, const ShapeStrings& kind, const std::string& wanted) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    std::string seen = lastShapeSent(s.recordedOutput(), from, kind);
    while (seen != wanted && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        seen = lastShapeSent(s.recordedOutput(), from, kind);
    }
    return seen;
}

class EntryCursorInTerminal : public ::testing::TestWithParam<ShapeStrings> {
protected:
    void SetUp() override {
        const std::string reason = TmuxSession::unavailableReason();
        if (!reason.empty()) GTEST_SKIP() << reason;
    }
    TemporaryDirectory directory;
};

// The file-name prompt of the import and the count prompt of the random players: Ins
// switches the shape with the mode, and a field that opens in insert mode opens as a block.
TEST_P(EntryCursorInTerminal, EveryEntryFieldShowsTheShapeOfItsInsertMode) {
    const ShapeStrings& kind = GetParam();
    TmuxSession s(directory.path(), 80, 25, std::string("TERM=") + kind.terminal + " LC_ALL=C.UTF-8");
    s.recordOutput();
    TournamentDriver menu(s);
    ASSERT_TRUE(menu.chooseEntry(6)) << menu.failure();  // "Importa Giocatori da TXT"
    ASSERT_TRUE(s.waitForText("Nome file TXT da dove importare")) << s.dump();
    const ShownCursor fileName = visibleAt(10, 60);
    EXPECT_EQ(waitForCursor(s, fileName), fileName);
    EXPECT_EQ(waitForShape(s, 0, kind, "underline"), "underline") << "file name, insert off";

    size_t from = s.recordedOutput().size();
    s.sendKeys({"IC"});
    ASSERT_TRUE(s.waitForRow(0, 60, "Ins")) << s.dump();
    EXPECT_EQ(waitForShape(s, from, kind, "block"), "block") << "file name, insert switched on";
    from = s.recordedOutput().size();
    s.sendKeys({"IC"});
    ASSERT_TRUE(s.waitForTextGone("Ins")) << s.dump();
    EXPECT_EQ(waitForShape(s, from, kind, "underline"), "underline") << "file name, insert switched off";
    s.sendKeys({"IC"});
    ASSERT_TRUE(s.waitForRow(0, 60, "Ins")) << s.dump();
    s.sendKeys({"Escape"});
    ASSERT_TRUE(menu.waitForMenu()) << menu.failure();

    from = s.recordedOutput().size();
    ASSERT_TRUE(menu.chooseEntry(4)) << menu.failure();  // "Inserimento Giocatori Casuali"
    ASSERT_TRUE(s.waitForText("Sei sicuro?")) << s.dump();
    s.sendText("S");
    ASSERT_TRUE(s.waitForText("Quanti giocatori casuali vuoi generare ?")) << s.dump();
    const ShownCursor count = visibleAt(5, 52);
    EXPECT_EQ(waitForCursor(s, count), count);
    EXPECT_EQ(waitForShape(s, from, kind, "block"), "block") << "count, insert on from its start";
    from = s.recordedOutput().size();
    s.sendKeys({"IC"});
    ASSERT_TRUE(s.waitForTextGone("Ins")) << s.dump();
    EXPECT_EQ(waitForShape(s, from, kind, "underline"), "underline") << "count, insert switched off";
    s.sendKeys({"Escape"});
    ASSERT_TRUE(s.waitForText("Sono stati aggiunti in archivio 0 giocatori.")) << s.dump();
    s.sendKeys({"Enter"});
    EXPECT_TRUE(menu.quit()) << menu.failure();
}

INSTANTIATE_TEST_SUITE_P(TerminalKinds, EntryCursorInTerminal,
                         ::testing::Values(ShapeStrings{"tmux-256color", "\x1b[2 q", "\x1b[4 q"},
                                           ShapeStrings{"xterm-256color", "\x1b[2 q", "\x1b[4 q"},
                                           ShapeStrings{"screen-256color", "\x1b[34l", "\x1b[34h"}),
                         [](const ::testing::TestParamInfo<ShapeStrings>& kind) {
                             std::string name = kind.param.terminal;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace griv::testing
