#include "platform/terminal/TerminalBackend.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "platform/runtime/Failure.h"
#include "platform/runtime/WholeTransfers.h"
#include "platform/screen/Cp437.h"
#include "platform/terminal/Signals.h"
#include "platform/terminal/SteadyMilliseconds.h"

namespace griv::terminal {
namespace {

// The DOS colours black, blue, green, cyan, red, magenta, brown, light grey as the
// terminal's colour numbers; the bright half adds 8 on a 16-colour terminal.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

short cursesColour(int dosColour, bool sixteen) {
    const short base = kCursesColour[dosColour & 7];
    return static_cast<short>(sixteen && (dosColour & 8) ? base + 8 : base);
}

// Sixteen colours: one pair per attribute, 1 + foreground + 16 x background.
short sixteenPair(int foreground, int background) { return static_cast<short>(1 + foreground + 16 * background); }
// Eight colours: foreground + 8 x background; the pairs with equal colours (0 among
// them, which is the terminal's default pair) are never used.
short eightPair(int foreground, int background) { return static_cast<short>(foreground + 8 * background); }

// 1000: report button presses (and releases, which are passed over); 1006: in the
// SGR form, which has no limit on the column.
constexpr const char* kMouseReportsOn = "\x1b[?1000h\x1b[?1006h";
constexpr const char* kMouseReportsOff = "\x1b[?1006l\x1b[?1000l";

// A terminfo string of the terminal, "" when it has none.
std::string terminfoString(const char* name) {
    const char* value = tigetstr(const_cast<char*>(name));
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
    return value;
}

// DECSCUSR through the terminal's Ss, "" when it has none.
std::string cursorStyle(const std::string& format, int style) {
    if (format.empty()) return "";
    const char* value = tiparm(format.c_str(), style);
    return value != nullptr ? value : "";
}

bool localeIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Sets the character type of the user's locale, and C.UTF-8's when that one is not
// UTF-8 (ncursesw writes the glyphs only under a UTF-8 character type); true when
// the user's own is UTF-8. Only the character type: numbers must keep their decimal
// point whatever the locale. Throws std::runtime_error when C.UTF-8 is needed and
// not installed.
bool useUtf8CharacterType() {
    std::setlocale(LC_CTYPE, "");  // a locale that is not installed leaves "C", which is not UTF-8
    if (localeIsUtf8()) return true;
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr || !localeIsUtf8())
        throw std::runtime_error("the locale C.UTF-8 is not installed, and the screen needs a UTF-8 locale");
    return false;
}

}  // namespace

struct TerminalBackend::Terminal {
    SCREEN* screen = nullptr;
};

TerminalBackend::TerminalBackend(TerminalOptions options)
    : options_(std::move(options)),
      terminal_(std::make_unique<Terminal>()),
      source_(fileno(options_.input), options_.watchSignals ? (signals::install(), signals::wakeDescriptor()) : -1) {
    // The glyphs go out as UTF-8 even when the locale does not say so.
    const bool utf8Input = useUtf8CharacterType();

    termios shellMode{};
    const bool haveShellMode = ::tcgetattr(fileno(options_.output), &shellMode) == 0;
    terminal_->screen = newterm(options_.terminalType, options_.output, options_.input);
    if (terminal_->screen == nullptr) throw std::runtime_error("cannot use this terminal (TERM unknown?)");
    set_term(terminal_->screen);
    open_ = true;
    // From here on the terminal is the program's: any way out hands it back.
    try {
        setUpTerminal(utf8Input, haveShellMode ? &shellMode : nullptr);
    } catch (...) {
        close();
        throw;
    }
}

void TerminalBackend::setUpTerminal(bool utf8Input, const termios* shellMode) {
    // The one capability the screen cannot do without: every changed cell is written
    // at its own place. Colours, cursor shapes and the alternate screen are used where
    // the terminal has them, and the library clears with blanks where it has no clear.
    if (terminfoString("cup").empty())
        throw std::runtime_error(std::string("cannot use this terminal: the terminal type ") + termname() +
                                 " has no cursor addressing (terminfo cup)");
    raw();          // Ctrl+C, Ctrl+\, Ctrl+S, Ctrl+Q, Ctrl+Z reach the program as bytes
    noecho();
    nonl();         // Enter stays CR
    typeahead(-1);  // never look at the input during an update: input is ours alone
    keypad(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    idlok(stdscr, FALSE);
    setUpColours();

    readCursorStrings();

    KeyDecoderOptions decoding;
    decoding.utf8Input = utf8Input;
    if (terminfoString("kbs") == "\b") decoding.backspaceByte = 0x08;
    decoder_.emplace(source_, decoding);

    paintSpaces(false);
    wrefresh(stdscr);
    if (options_.mouse) writeRaw(kMouseReportsOn);
    if (shellMode != nullptr) signals::armTerminalHandBack(fileno(options_.output), handBackText(), *shellMode);
    followSize();
}

TerminalBackend::~TerminalBackend() { close(); }

std::string TerminalBackend::handBackText() const {
    std::string text = terminfoString("sgr0");  // plain attributes and colours
    if (options_.mouse) text += kMouseReportsOff;
    text += cursorStrings_.terminalDefault;
    text += cursorStrings_.visible;
    text += terminfoString("rmcup");  // the main screen again
    return text;
}

void TerminalBackend::readCursorStrings() {
    cursorStrings_.visible = terminfoString("cnorm");
    const std::string style = terminfoString("Ss");
    // Steady shapes (DECSCUSR 2 and 4), which can always be told apart. The Se of
    // these descriptions is itself a steady block, the insert shape, so the end gives
    // the terminal its own shape (0) instead.
    cursorStrings_.block = style.empty() ? terminfoString("cvvis") : cursorStyle(style, 2);
    cursorStrings_.underline = cursorStyle(style, 4);
    cursorStrings_.terminalDefault = cursorStyle(style, 0);
}

void TerminalBackend::setUpColours() {
    colourMode_ = ColourMode::None;
    if (has_colors() && start_color() == OK) {
        if (COLORS >= 16 && COLOR_PAIRS >= 257) {
            colourMode_ = ColourMode::Sixteen;
            for (int bg = 0; bg < 16; ++bg)
                for (int fg = 0; fg < 16; ++fg) init_pair(sixteenPair(fg, bg), cursesColour(fg, true), cursesColour(bg, true));
        } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
            colourMode_ = ColourMode::EightBold;
            for (int bg = 0; bg < 8; ++bg)
                for (int fg = 0; fg < 8; ++fg)
                    if (fg != bg) init_pair(eightPair(fg, bg), cursesColour(fg, false), cursesColour(bg, false));
        }
    }
    // The window's own blank stays the terminal's default (pair 0), which no cell of
    // the program uses: so ncurses writes every blank of the screen as a character
    // in its colour instead of erasing it, and the cells outside 80 x 25 are painted
    // light grey on black by paintSpaces().
}

short TerminalBackend::plainPair() const {
    switch (colourMode_) {
        case ColourMode::Sixteen: return sixteenPair(screen::LightGrey, screen::Black);
        case ColourMode::EightBold: return eightPair(screen::LightGrey, screen::Black);
        case ColourMode::None: break;
    }
    return 0;
}

void TerminalBackend::paintSpaces(bool outsideOnly) {
    cchar_t blank;
    const wchar_t space[2] = {L' ', 0};
    setcchar(&blank, space, A_NORMAL, plainPair(), nullptr);
    for (int row = 0; row < LINES; ++row)
        for (int column = 0; column < COLS; ++column)
            if (!outsideOnly || row >= screen::kRows || column >= screen::kColumns)
                mvwadd_wch(stdscr, row, column, &blank);
}

void TerminalBackend::drawCell(int row, int column, const screen::Cell& cell) {
    int foreground = screen::foregroundOf(cell.attr);
    const int background = screen::backgroundOf(cell.attr);
    wchar_t glyph[2] = {static_cast<wchar_t>(screen::cp437::toUnicode(cell.byte)), 0};
    attr_t attributes = A_NORMAL;
    short pair = 0;
    switch (colourMode_) {
        case ColourMode::Sixteen:
            pair = sixteenPair(foreground, background);
            break;
        case ColourMode::EightBold:
            if ((foreground & 7) == (background & 7)) {
                // Text in its own background colour cannot be seen: a blank shows the same.
                if (!(foreground & 8)) glyph[0] = L' ';
                foreground = (background & 7) == screen::LightGrey ? screen::Black : screen::LightGrey;
            }
            pair = eightPair(foreground & 7, background & 7);
            if (foreground & 8) attributes |= A_BOLD;
            break;
        case ColourMode::None:
            if (background != screen::Black) attributes |= A_REVERSE;
            break;
    }
    cchar_t character;
    setcchar(&character, glyph, attributes, pair, nullptr);
    // At the last cell of the screen ncurses reports that the cursor cannot move on;
    // the cell is written all the same.
    mvwadd_wch(stdscr, row, column, &character);
}

void TerminalBackend::placeCursor(const screen::Screen& screen) {
    if (screen.cursorShape() != shownShape_) showCursorShape(screen.cursorShape());
    wmove(stdscr, std::clamp(screen.cursorRow(), 0, screen::kRows - 1),
          std::clamp(screen.cursorColumn(), 0, screen::kColumns - 1));
}

// Visible first (cnorm), then the shape: some terminals' own "very visible" string
// does not undo a hidden cursor (tmux and screen), so it never shows the cursor by
// itself, and no shape string can hide it again.
void TerminalBackend::showCursorShape(screen::CursorShape shape) {
    shownShape_ = shape;
    if (shape == screen::CursorShape::None) {
        curs_set(0);
        return;
    }
    // curs_set sends cnorm (at once) only when the cursor was hidden; a cursor already
    // visible gets it here, which also undoes a block given by cvvis. Nothing of the
    // screen's update is waiting in the library's buffer here, so the strings written
    // straight to the terminal keep their order.
    if (curs_set(1) == 1) writeRaw(cursorStrings_.visible.c_str());
    const std::string& shapeString =
        shape == screen::CursorShape::Block ? cursorStrings_.block : cursorStrings_.underline;
    if (shapeString.empty()) return;
    writeRaw(shapeString.c_str());
    shapeChanged_ = true;
}

void TerminalBackend::present(screen::Screen& screen) {
    lastScreen_ = &screen;
    if (!open_ || tooSmall_) return;  // the cells stay marked and go out once it is large enough
    for (int row = 0; row < screen::kRows; ++row) {
        const screen::DirtySpan span = screen.takeDirty(row);
        for (int column = span.first; column <= span.last; ++column) drawCell(row, column, screen.at(row, column));
    }
    placeCursor(screen);
    wrefresh(stdscr);
}

void TerminalBackend::showNotice() {
    paintSpaces(false);
    // After a resize the terminal may have reflowed or scrolled what it showed, and
    // the cursor is not where the library believes: clear and draw from scratch.
    clearok(curscr, TRUE);
    showCursorShape(screen::CursorShape::None);
    wattr_set(stdscr, A_NORMAL, plainPair(), nullptr);
    mvwaddstr(stdscr, 0, 0, options_.tooSmallNotice.c_str());
    wattr_set(stdscr, A_NORMAL, 0, nullptr);
    wrefresh(stdscr);
}

void TerminalBackend::followSize() {
    winsize size{};
    if (::ioctl(fileno(options_.output), TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
        (size.ws_row != LINES || size.ws_col != COLS)) {
        resize_term(size.ws_row, size.ws_col);
    } else if (!tooSmall_ && LINES >= screen::kRows && COLS >= screen::kColumns) {
        return;  // nothing changed
    }
    const bool small = LINES < screen::kRows || COLS < screen::kColumns;
    if (small) {
        tooSmall_ = true;
        showNotice();
        return;
    }
    tooSmall_ = false;
    paintSpaces(true);
    clearok(curscr, TRUE);
    if (lastScreen_ != nullptr) {
        lastScreen_->markAllDirty();
        present(*lastScreen_);
    } else {
        wrefresh(stdscr);
    }
}

void TerminalBackend::checkSignals() {
    if (!options_.watchSignals) return;
    signals::drainWake();
    if (const int signal = signals::termination()) throw runtime::ProgramTerminated{signal};
    if (signals::takeResize()) followSize();
}

int TerminalBackend::millisSince(long long startMillis) const {
    return static_cast<int>(steadyMilliseconds() - startMillis);
}

std::optional<console::InputEvent> TerminalBackend::nextEvent(int timeoutMs) {
    const long long start = steadyMilliseconds();
    for (;;) {
        checkSignals();
        if (source_.hungUp()) throw runtime::ProgramTerminated{SIGHUP};
        const int remaining = timeoutMs < 0 ? -1 : std::max(0, timeoutMs - millisSince(start));
        if (tooSmall_) {
            // Keys stay in the input queue until the screen can be seen again.
            const int wait = remaining < 0 ? 100 : std::min(remaining, 100);
            pollfd wake{signals::wakeDescriptor(), POLLIN, 0};
            ::poll(&wake, wake.fd >= 0 ? 1 : 0, wait);
            followSize();
        } else if (auto event = decoder_->next(remaining, [this] { checkSignals(); })) {
            return event;
        }
        if (timeoutMs >= 0 && millisSince(start) >= timeoutMs) {
            checkSignals();
            return std::nullopt;
        }
    }
}

void TerminalBackend::beep(int, int ticks) {
    // A terminal has one bell, of no pitch; the program still waits as long as the
    // tone would have sounded, since its pace counts on it.
    ::beep();
    const int millis = std::clamp(ticks, 0, 182) * 10000 / 182;
    std::this_thread::sleep_for(std::chrono::milliseconds(millis));
}

void TerminalBackend::writeRaw(const char* bytes) {
    // A terminal that takes no more (hung up) just loses the sequence.
    runtime::writeAll(fileno(options_.output), bytes);
}

void TerminalBackend::close() {
    if (!open_) return;
    open_ = false;
    signals::disarmTerminalHandBack();
    source_.stop();  // what is typed from now on belongs to whatever runs after the program
    set_term(terminal_->screen);
    if (options_.mouse) writeRaw(kMouseReportsOff);
    if (shapeChanged_) writeRaw(cursorStrings_.terminalDefault.c_str());
    curs_set(1);
    endwin();
    delscreen(terminal_->screen);
    terminal_->screen = nullptr;
}

}  // namespace griv::terminal
