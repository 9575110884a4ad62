/*
 * Runs a modal message box. messageLines cuts the text at each ';' and breaks long pieces into at
 * most 21 lines. layOut sizes a framed box to the longest line or the button row and centres it on
 * the screen. ScreenKeeper saves what the box covers and the cursor, and puts both back on every
 * way out. The read loop redraws the buttons and takes keys or clicks until a button is chosen
 * (its 1-based number) or Esc answers 0.
 */
#include "platform/dialogs/MessageBox.h"

#include <algorithm>

#include "platform/Context.h"
#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/Text.h"
#include "platform/screen/CursorGuard.h"

namespace griv::dialogs {
namespace {

constexpr size_t kBreakWidth = 57;  // a longer line breaks at a blank among its first 58 characters
constexpr size_t kMaximumWidth = 76;
constexpr size_t kMaximumLines = 21;
constexpr int kMaximumButtonsWidth = 76;

const screen::Attribute kBoxColour = screen::attribute(screen::White, screen::Red);
const screen::Attribute kSelectedColour = screen::attribute(screen::White, screen::Blue);

bool isBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// Breaks one ";"-free piece of the message into lines.
void breakPiece(std::string_view piece, std::vector<std::string>& lines) {
    // Once 21 lines exist the loop stops and the rest of the piece is added as one more line
    // below; messageLines then cuts the list back to 21.
    while (piece.size() > kBreakWidth && lines.size() < kMaximumLines) {
        // Breaks at the last blank among the first 58 characters, dropping that blank; a
        // 70-character piece with its last early blank at 40 gives a 40-character line and goes on
        // with the 29 characters after it.
        const auto blank = piece.substr(0, kBreakWidth + 1).rfind(' ');
        if (blank != std::string_view::npos) {
            lines.emplace_back(piece.substr(0, blank));
            piece.remove_prefix(blank + 1);
            // A piece that ended in that blank adds no empty line.
            if (piece.empty()) return;
            continue;
        }
        // No blank to break at yet: the line runs on to its first later blank, up to 76 characters.
        const auto later = piece.find(' ', kBreakWidth + 1);
        // With no early blank, a blank at 65 gives a 65-character line; a line found this way
        // never exceeds 76 characters.
        if (later != std::string_view::npos && later <= kMaximumWidth) {
            lines.emplace_back(piece.substr(0, later));
            piece.remove_prefix(later + 1);
            if (piece.empty()) return;
            continue;
        }
        // No break point within 76 characters and the piece fits in 76: it becomes one line as it
        // stands.
        if (piece.size() <= kMaximumWidth) break;
        // Otherwise the piece is cut hard at 76 characters, splitting a word.
        lines.emplace_back(piece.substr(0, kMaximumWidth));
        piece.remove_prefix(kMaximumWidth);
    }
    lines.emplace_back(piece);
}

struct Layout {
    int top = 0, left = 0, bottom = 0, right = 0;
    int width = 0;  // W: the inside text width
    int buttonRow = 0;
    std::vector<int> buttonColumns;  // the leading blank of each button
};

Layout layOut(const std::vector<std::string>& lines, const std::vector<std::string>& buttons) {
    int buttonsWidth = 0;
    // Each button takes its text, a blank on each side and a two-column gap; the whole row is
    // capped at 76.
    for (const std::string& button : buttons) buttonsWidth += static_cast<int>(button.size()) + 4;
    buttonsWidth = std::min(buttonsWidth, kMaximumButtonsWidth);

    int longest = 0;
    for (const std::string& line : lines) longest = std::max(longest, static_cast<int>(line.size()));
    // A short single line gets a little air on both sides. The widening counts
    // before the buttons' width, so the box never grows past the screen's 80 columns.
    if (lines.size() == 1 && longest < static_cast<int>(kBreakWidth)) {
        // A 10-character line widens to 14 and a 55-character line to 57; a line of 57 or more is
        // not widened.
        longest += std::min(4, static_cast<int>(kBreakWidth) - longest);
    }

    Layout layout;
    layout.width = std::max(longest, buttonsWidth);
    // Frame, the lines, one blank row, the button row, frame.
    const int rows = static_cast<int>(lines.size()) + 4;
    // Frame, a blank, the text width, a blank, frame; the lines are written from left + 2.
    const int columns = layout.width + 4;
    layout.top = (screen::kRows - rows) / 2;
    layout.left = (screen::kColumns - columns) / 2;
    layout.bottom = layout.top + rows - 1;
    layout.right = layout.left + columns - 1;
    layout.buttonRow = layout.bottom - 1;
    // The faces span buttonsWidth less the gap after the last button, so the extra 1 roughly
    // centres them inside the text width.
    int column = layout.left + 3 + (layout.width - buttonsWidth) / 2;
    for (const std::string& button : buttons) {
        layout.buttonColumns.push_back(column);
        column += static_cast<int>(button.size()) + 4;
    }
    return layout;
}

// Puts the screen and the cursor back however the box is left (a choice, Esc,
// or the cancel key unwinding through it).
class ScreenKeeper {
public:
    ScreenKeeper(screen::Screen& screen, const Layout& layout)
        : screen_(screen),
          saved_(screen.save(layout.top, layout.left, layout.bottom, layout.right)),
          cursor_(screen, screen::CursorGuard::Keeps::ShapeAndPlace) {}
    ~ScreenKeeper() { screen_.restore(saved_); }  // then the cursor, as its guard ends
    ScreenKeeper(const ScreenKeeper&) = delete;
    ScreenKeeper& operator=(const ScreenKeeper&) = delete;

private:
    screen::Screen& screen_;
    screen::Region saved_;
    screen::CursorGuard cursor_;
};

void drawButtons(screen::Screen& screen, const Layout& layout, const std::vector<std::string>& buttons,
                 int selected, screen::Attribute boxColour, screen::Attribute selectedColour) {
    // Reached only when the button row was capped at 76 columns.
    const int insideRight = layout.right - 1;  // buttons that do not fit are cut at the frame
    for (size_t i = 0; i < buttons.size(); ++i) {
        const std::string face = " " + buttons[i] + " ";
        // selected counts from 1, like the returned choice.
        const screen::Attribute colour = static_cast<int>(i) + 1 == selected ? selectedColour : boxColour;
        int column = layout.buttonColumns[i];
        for (char c : face) {
            if (column > insideRight) break;
            screen.put(layout.buttonRow, column++, static_cast<std::uint8_t>(c), colour);
        }
    }
}

// The button whose text lies under a click, or 0.
int buttonAt(const Layout& layout, const std::vector<std::string>& buttons, int row, int column) {
    if (row != layout.buttonRow) return 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        // The leading blank is skipped and the end is clipped at the frame, so only a click on a
        // visible letter of a button chooses it.
        const int first = layout.buttonColumns[i] + 1;
        const int last = std::min(first + static_cast<int>(buttons[i].size()) - 1, layout.right - 1);
        if (column >= first && column <= last) return static_cast<int>(i) + 1;
    }
    return 0;
}

// The first button whose first character matches the key, without regard to case, or 0.
int buttonByLetter(const std::vector<std::string>& buttons, int code) {
    // When two buttons share a first letter, the letter reaches only the earlier one.
    const char wanted = runtime::upperCase(static_cast<char>(code));
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i].empty() && runtime::upperCase(buttons[i][0]) == wanted) return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace

std::vector<std::string> messageLines(std::string_view text) {
    std::vector<std::string> lines;
    // Each ';' starts a new line; two ';' in a row give an empty line.
    while (lines.size() < kMaximumLines) {  // what lies past the last shown line is never broken
        const auto semicolon = text.find(';');
        breakPiece(text.substr(0, semicolon), lines);
        if (semicolon == std::string_view::npos) break;
        text.remove_prefix(semicolon + 1);
    }
    if (lines.size() > kMaximumLines) lines.resize(kMaximumLines);
    return lines;
}

int messageBox(Context& context, std::string_view text, std::vector<std::string> buttons, std::string_view colour) {
    GRIV_FRAME(context, "messageBox");
    // Blank buttons are dropped; if none are left, a single "Ok" is shown.
    std::erase_if(buttons, [](const std::string& button) { return isBlank(button); });
    if (buttons.empty()) buttons.emplace_back("Ok");

    // Only the text before the first ',' is read; a valid slot colours the box, and its swapped
    // form marks the selected button. Otherwise the box is white on red and the selected button
    // white on blue.
    const auto given = screen::parseColourSlot(colour.substr(0, colour.find(',')));
    const screen::Attribute boxColour = given.value_or(kBoxColour);
    const screen::Attribute selectedColour = given ? screen::swappedPlain(*given) : kSelectedColour;

    const std::vector<std::string> lines = messageLines(text);
    const Layout layout = layOut(lines, buttons);
    screen::Screen& screen = context.screen();
    const ScreenKeeper keeper(screen, layout);

    // The cursor is hidden while the box shows; the keeper restores its shape and place.
    screen.setCursorShape(screen::CursorShape::None);
    screen.box(layout.top, layout.left, layout.bottom, layout.right, screen::kSingleFrame, boxColour);
    screen.fill(layout.top + 1, layout.left + 1, layout.bottom - 1, layout.right - 1, ' ', boxColour);
    for (size_t i = 0; i < lines.size(); ++i) {
        // The extra column of an odd difference goes to the left: in a width of 14, a 9-character
        // line gets 3 blanks before it and 2 after.
        const int before = (layout.width - static_cast<int>(lines[i].size()) + 1) / 2;
        screen.write(layout.top + 1 + static_cast<int>(i), layout.left + 2 + before, lines[i], boxColour);
    }

    const int count = static_cast<int>(buttons.size());
    int selected = 1;
    for (;;) {
        // Drawn on every pass, so a change of selection shows before the next read.
        drawButtons(screen, layout, buttons, selected, boxColour, selectedColour);
        GRIV_AT(context);
        const console::InputEvent event = context.console.readKeyOrClick();
        if (event.kind == console::InputEvent::Kind::Click) {
            // A click anywhere else is passed over and the box keeps waiting.
            if (const int clicked = buttonAt(layout, buttons, event.row, event.column)) return clicked;
            continue;
        }
        switch (event.key) {
            case key::Right:
            // Wraps around: with 3 buttons, 3 goes to 1.
            case key::Tab: selected = selected % count + 1; break;
            case key::Left:
            // Wraps the other way: with 3 buttons, (1 + 3 - 2) % 3 + 1 takes 1 to 3.
            case key::ShiftTab: selected = (selected + count - 2) % count + 1; break;
            case key::Enter:
            case key::Space: return selected;
            // No button chosen; the keeper puts back the screen.
            case key::Esc: return 0;
            default:
                // A character matching a button's first letter chooses that button at once,
                // without moving the selection first.
                if (key::isCharacter(event.key)) {
                    if (const int chosen = buttonByLetter(buttons, event.key)) return chosen;
                }
                break;
        }
    }
}

}  // namespace griv::dialogs
