#pragma once
// The real program inside tmux, for the terminal tests: an 80 x 25 window on a tmux
// server of its own (its own socket), keys sent as tmux names or literal text, the
// screen read back with capture-pane (text, and colours from the SGR escapes), and
// the exit code and error stream of the program.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/ShellCommand.h"

namespace griv::testing {

// A cell's colours as the terminal shows them: DOS colour numbers, -1 for the
// terminal's default colour.
struct ShownColour {
    int foreground = -1;
    int background = -1;
    bool operator==(const ShownColour&) const = default;
};

class TmuxSession {
public:
    // Why the terminal tests cannot run here ("" when they can): tmux missing, or
    // GRIV_BINARY not set (it is set by ctest).
    static std::string unavailableReason();

    // Starts the program in `workingDirectory`, in a window of `columns` x `rows`,
    // with the terminal type and locale of `environment` ("NAME=value ..."), through
    // `launcher` when one is given (a command that ends by running the program it is
    // handed, as "prlimit --fsize=512 --" does). Without `alternateScreen` tmux ignores
    // the switch to the alternate screen, so what the program leaves at its end stays
    // readable. `program` is the griv to start: GRIV_BINARY's when empty.
    explicit TmuxSession(const std::filesystem::path& workingDirectory, int columns = 80, int rows = 25,
                         const std::string& environment = "TERM=tmux-256color LC_ALL=C.UTF-8",
                         const std::string& launcher = "", bool alternateScreen = false,
                         const std::filesystem::path& program = {});
    ~TmuxSession();  // kills this session's own tmux server, nothing else
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // Keys by tmux name ("Down", "M-c", "C-\\", "Enter").
    void sendKeys(const std::vector<std::string>& names);
    // Text typed as it is.
    void sendText(const std::string& text);
    // Bytes as the terminal sends them, any byte value: what a key of a terminal
    // that tmux does not emulate sends.
    void sendBytes(const std::string& bytes);
    void resize(int columns, int rows);

    // The screen's rows as UTF-8 text, trailing blanks kept.
    std::vector<std::string> screen();
    // The colours of every cell, row by row.
    std::vector<std::vector<ShownColour>> colours();
    ShownColour colourAt(int row, int column);

    // Waits (polling every 20 ms) until `text` shows anywhere on the screen.
    bool waitForText(const std::string& text, int timeoutMs = 3000);
    // Waits until `text` shows nowhere on the screen.
    bool waitForTextGone(const std::string& text, int timeoutMs = 3000);
    // Waits until row `row` shows `text` from `column` on.
    bool waitForRow(int row, int column, const std::string& text, int timeoutMs = 3000);
    // Waits until the cell has the colour.
    bool waitForColour(int row, int column, ShownColour colour, int timeoutMs = 3000);
    // The program's exit code, once it has ended.
    std::optional<int> waitForExit(int timeoutMs = 3000);
    std::string errorOutput() const;
    // The program's process id while it runs.
    std::optional<int> programPid() const;

    // From now on every byte the program writes to its terminal is kept, in order.
    void recordOutput();
    // The bytes kept since recordOutput().
    std::string recordedOutput() const;

    std::string dump();  // the screen, for failure messages
    // A tmux format expanded for the pane ("#{cursor_flag}"): the terminal's modes.
    std::string paneFormat(const std::string& format) const;

private:
    std::string tmux(const std::string& arguments) const;

    std::string socket_;
    std::filesystem::path files_;  // the wrapper script, exit code and error stream
};

}  // namespace griv::testing
