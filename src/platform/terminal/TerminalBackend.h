#pragma once
// The console backend of a real terminal: cells drawn through ncursesw, keys and
// mouse clicks decoded from the raw input bytes by KeyDecoder.
//
// Every cell is written as its code page 437 glyph in its own explicit colour (the
// terminal's default colours are never used); only the cells that changed go out,
// and nothing reaches the terminal before present(). A terminal smaller than 80 x 25
// shows a notice instead, until it is large enough again, then everything is redrawn.
// Keys are not decoded while the notice shows: they wait in the input queue.

#include <termios.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/console/Backend.h"
#include "platform/terminal/DescriptorByteSource.h"
#include "platform/terminal/KeyDecoder.h"

namespace griv::terminal {

struct TerminalOptions {
    std::FILE* input = stdin;   // read raw through its descriptor, never through the FILE
    std::FILE* output = stdout;
    const char* terminalType = nullptr;  // nullptr: $TERM
    std::string tooSmallNotice = "80 x 25";  // shown while the terminal is too small
    bool mouse = true;                       // ask for left-click reports
    bool watchSignals = true;                // end on SIGTERM/SIGHUP/SIGINT, follow SIGWINCH
};

class TerminalBackend final : public console::Backend {
public:
    // Takes over the terminal (raw mode, alternate screen, mouse reports); throws
    // std::runtime_error, with the terminal handed back, when the terminal type is
    // unknown or cannot draw the screen, when no UTF-8 locale can be had, or when the
    // signals cannot be watched.
    explicit TerminalBackend(TerminalOptions options);
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    void present(screen::Screen& screen) override;
    // Throws runtime::ProgramTerminated once an ending signal came or the terminal hung up.
    std::optional<console::InputEvent> nextEvent(int timeoutMs) override;
    void beep(int hertz, int ticks) override;

    // Hands the terminal back (mouse off, cursor visible, modes restored); idempotent.
    void close();

private:
    enum class ColourMode { Sixteen, EightBold, None };
    // Everything after newterm: checks the terminal type, sets the modes, colours and
    // decoder up, draws the first screen and arms the fault hand-back (when the
    // terminal's own mode, `shellMode`, could be read).
    void setUpTerminal(bool utf8Input, const termios* shellMode);
    void setUpColours();
    void drawCell(int row, int column, const screen::Cell& cell);
    void placeCursor(const screen::Screen& screen);
    void showCursorShape(screen::CursorShape shape);
    void readCursorStrings();
    // What a program fault writes to hand the terminal back: attributes, mouse reports,
    // the cursor's shape and visibility, the main screen.
    std::string handBackText() const;
    void followSize();
    void showNotice();
    // Light grey blanks over the whole terminal, or only where it exceeds 80 x 25.
    void paintSpaces(bool outsideOnly);
    short plainPair() const;
    void writeRaw(const char* bytes);
    void checkSignals();
    int millisSince(long long startMillis) const;

    TerminalOptions options_;
    struct Terminal;  // the ncurses SCREEN
    std::unique_ptr<Terminal> terminal_;
    DescriptorByteSource source_;
    std::optional<KeyDecoder> decoder_;  // set up once the terminal's Backspace byte is known
    ColourMode colourMode_ = ColourMode::None;
    bool tooSmall_ = false;
    bool open_ = false;
    // The terminal's strings for the cursor, "" where it has none.
    struct CursorStrings {
        std::string visible;          // cnorm
        std::string block;            // the insert shape: DECSCUSR steady block (Ss 2), else cvvis
        std::string underline;        // the normal shape: DECSCUSR steady underline (Ss 4)
        std::string terminalDefault;  // DECSCUSR 0: the terminal's own shape, sent when the program ends
    } cursorStrings_;
    std::optional<screen::CursorShape> shownShape_;  // the shape last sent; none before the first
    bool shapeChanged_ = false;                      // a shape went out, so the terminal's own is due at the end
    screen::Screen* lastScreen_ = nullptr;  // the screen last presented, for redraws; not owned
};

}  // namespace griv::terminal
