/*
 * Lets the director pick one entry from a list shown in a screen window, moving a highlight with
 * the arrow, page, home and end keys or by typing an entry's first letter. PickState holds the
 * only state, the highlighted entry and the window's top entry, and each key changes it through
 * one of its methods. The loop then redraws the whole window and reads the next key. Enter returns
 * the highlighted entry and the leaving keys return 0, both after drawing the window once more
 * without the highlight.
 */
#include "platform/dialogs/PickList.h"

#include <algorithm>

#include "platform/Context.h"
#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/Text.h"
#include "platform/screen/CursorGuard.h"

namespace griv::dialogs {
namespace {

// The highlighted entry p and the entry t on the window's first row, both counted
// from 1, over n entries and h window rows. Always 1 <= t <= p <= t + h - 1 and
// t <= max(1, n - h + 1).
struct PickState {
    // pickList sets n to the entries before the first empty one and h to at least 1 before any
    // move.
    int n = 0, h = 0;
    int p = 1, t = 1;

    int lastShown() const { return std::min(t + h - 1, n); }
    bool shows(int entry) const { return entry >= t && entry <= t + h - 1; }

    void up() {
        if (p == 1) return;
        --p;
        // Moving above the window's first row scrolls it by one, so the highlight stays on the
        // first row.
        if (p < t) t = p;
    }
    void down() {
        if (p == n) return;
        ++p;
        // Moving below the last row scrolls by one: with h = 5, t = 3 and p becoming 8, t becomes
        // 4.
        if (p > t + h - 1) t = p - h + 1;
    }
    void first() { p = t = 1; }
    void last() {
        p = n;
        // Example: n = 12, h = 5 gives t = 8, so entries 8 to 12 fill the window with 12 on its
        // last row.
        if (!shows(n)) t = std::max(1, n - h + 1);
    }
    void pageDown() {
        if (p == n) return;
        if (shows(n)) {
            p = n;
            return;
        }
        // Keeps the highlight on the same window row where it can. Example: n = 20, h = 5, t = 1,
        // p = 3 gives r = 2, p = 7, t = 5. Near the end the window stops at the last entry: n =
        // 10, h = 5, t = 4, p = 6 gives p = 10, then t = 6 and p = 8.
        const int r = p - t;
        p = std::min(n, p + h - 1);
        if (p + h - 1 > n) {
            t = n - h + 1;
            p = std::min(n, t + r);
        } else {
            t = p - r;
        }
    }
    void pageUp() {
        if (p == 1) return;
        if (shows(1)) {
            p = 1;
            return;
        }
        if (p - (h - 1) < 1) {
            p = t = 1;
            return;
        }
        p -= h - 1;
        t = std::max(1, t - (h - 1));
        // Once the window reaches entry 1 the highlight lands on row h. Example: h = 5, t = 6, p =
        // 7 gives p = 3, t = 2, then p = 5, t = 1.
        if (t < h && p < h) {
            p = h;
            t = 1;
        }
    }
    void moveTo(int entry) {
        p = entry;
        // An entry out of view goes on the window's last row, or the window starts at entry 1 when
        // entry < h.
        if (!shows(entry)) t = std::min(std::max(1, entry - h + 1), n);
    }
};

// The entry after p, wrapping round, whose first character in upper case is `wanted`; 0 if none.
int entryStartingWith(const std::vector<std::string>& entries, const PickState& state, char wanted) {
    // Checks the other n - 1 entries only, starting after the highlight: with n = 4 and p = 3 the
    // order is 4, 1, 2; with one entry nothing is found. Each checked entry is non-empty, since n
    // stops before the first empty one, so [0] is a real character.
    for (int step = 1; step < state.n; ++step) {
        const int entry = (state.p - 1 + step) % state.n + 1;
        if (runtime::upperCase(entries[static_cast<size_t>(entry - 1)][0]) == wanted) return entry;
    }
    return 0;
}

}  // namespace

int pickList(Context& context, int top, int left, int bottom, int right, const std::vector<std::string>& entries) {
    GRIV_FRAME(context, "pickList");
    screen::Screen& screen = context.screen();
    const size_t width = static_cast<size_t>(std::max(right - left + 1, 0));
    PickState state;
    state.h = std::max(bottom - top + 1, 1);
    // An empty text ends the list even when more entries follow it.
    state.n = static_cast<int>(std::find_if(entries.begin(), entries.end(), [](const std::string& e) { return e.empty(); }) -
                               entries.begin());

    // Cells only change where they differ, so drawing the whole window costs no output.
    auto drawRow = [&](int row, bool highlighted) {
        const int entry = state.t + row;
        // Rows past the last entry are filled with blanks of the window's width.
        const std::string text = entry <= state.n ? runtime::padded(entries[static_cast<size_t>(entry - 1)], width)
                                                  : std::string(width, ' ');
        screen.write(top + row, left, text, highlighted ? screen.colours.enhanced() : screen.colours.standard());
    };
    auto draw = [&](bool highlightShown) {
        for (int row = 0; row < state.h; ++row) drawRow(row, highlightShown && state.t + row == state.p);
    };

    const screen::CursorGuard hidden(screen, screen::CursorShape::None);
    if (state.n == 0) {  // nothing to choose from
        draw(false);
        return 0;
    }
    for (;;) {
        draw(true);
        GRIV_AT(context);
        const int code = context.console.readKey();
        switch (code) {
            case key::Up: state.up(); break;
            case key::Down: state.down(); break;
            case key::Home:
            case key::CtrlPgUp: state.first(); break;
            case key::End:
            case key::CtrlPgDn: state.last(); break;
            // Ctrl+Home and Ctrl+End move only the highlight, to the first or last entry in the
            // window, without scrolling.
            case key::CtrlHome: state.p = state.t; break;
            case key::CtrlEnd: state.p = state.lastShown(); break;
            case key::PgDn: state.pageDown(); break;
            case key::PgUp: state.pageUp(); break;
            case key::Enter:
                // Drawn once more without the highlight, so the chosen row is left in the standard
                // colour.
                draw(false);
                return state.p;
            case key::Esc:
            case key::Left:
            case key::Right:
                draw(false);
                return 0;
            default:
                // Only character keys search; any other key just leads to a redraw.
                if (key::isCharacter(code)) {
                    const char wanted = runtime::upperCase(static_cast<char>(code));
                    if (const int found = entryStartingWith(entries, state, wanted)) state.moveTo(found);
                }
                break;
        }
    }
}

}  // namespace griv::dialogs
