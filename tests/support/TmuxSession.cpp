/*
 * Drives the built program inside a detached tmux server of its own and reads back what its pane
 * shows. The constructor writes a config and a wrapper script into a private temporary directory,
 * then starts the session; every later call goes through tmux() on the same socket. Screen text
 * comes from capture-pane, colours come from its escape-coded form, and the waits poll those reads
 * until a deadline. The wrapper's files report the exit code, error stream and shell pid; the
 * destructor kills the server and removes them.
 */
#include "support/TmuxSession.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "support/WholeFile.h"

namespace griv::testing {
namespace {

// An empty line between two newlines is kept, but a final newline adds no empty line: "a\n\nb"
// gives a, empty, b.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The terminal's colour numbers 0..15 (black, red, green, yellow, blue, magenta, cyan,
// white, then bright) as DOS colours (black, blue, green, cyan, red, magenta, brown, grey).
int dosColour(int terminalColour) {
    static constexpr int kDos[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    if (terminalColour < 0 || terminalColour > 15) return -1;
    // Bright colours keep their bit 8: terminal 1 (red) maps to kDos[1] = 4, terminal 12 (bright
    // blue) maps to kDos[4] + 8 = 9, and anything outside 0..15 gives -1.
    return kDos[terminalColour & 7] + (terminalColour & 8);
}

// Applies one SGR escape's parameters to the current colours.
void applySgr(const std::vector<int>& codes, ShownColour& colour) {
    for (size_t i = 0; i < codes.size(); ++i) {
        const int code = codes[i];
        // Code 0 resets to a value-initialized ShownColour, while 39 and 49 (SGR's default
        // colours) set only their own side to -1.
        if (code == 0) colour = {};
        else if (code >= 30 && code <= 37) colour.foreground = dosColour(code - 30);
        else if (code >= 90 && code <= 97) colour.foreground = dosColour(code - 90 + 8);
        else if (code == 39) colour.foreground = -1;
        else if (code >= 40 && code <= 47) colour.background = dosColour(code - 40);
        else if (code >= 100 && code <= 107) colour.background = dosColour(code - 100 + 8);
        else if (code == 49) colour.background = -1;
        else if ((code == 38 || code == 48) && i + 1 < codes.size()) {
            // 38 and 48 take an extended colour: 5;n is a 256-colour index, of which only 0..15
            // map to a DOS colour, while 2;r;g;b is skipped whole and leaves -1.
            int value = -1;
            if (codes[i + 1] == 5 && i + 2 < codes.size()) {
                value = dosColour(codes[i + 2]);
                i += 2;
            } else if (codes[i + 1] == 2) {
                i += 4;
            }
            (code == 38 ? colour.foreground : colour.background) = value;
        }
    }
}

std::atomic<int> sessionCounter{0};

}  // namespace

std::string TmuxSession::unavailableReason() {
    if (runCommand("command -v tmux >/dev/null 2>&1").status != 0) return "tmux is not installed";
    const char* binary = std::getenv("GRIV_BINARY");
    if (binary == nullptr || !std::filesystem::exists(binary)) return "GRIV_BINARY is not set (run through ctest)";
    return "";
}

TmuxSession::TmuxSession(const std::filesystem::path& workingDirectory, int columns, int rows,
                         const std::string& environment, const std::string& launcher, bool alternateScreen,
                         const std::filesystem::path& program) {
    // The pid and a per-process counter give each session its own tmux server, so kill-server
    // stops only this one.
    socket_ = "griv-test-" + std::to_string(::getpid()) + "-" + std::to_string(sessionCounter++);
    char pattern[] = "/tmp/griv-tmux-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    files_ = pattern;
    const std::string binary = program.empty() ? std::string(std::getenv("GRIV_BINARY")) : program.string();
    // No status line (all 25 rows are the program's), tmux's own terminal description.
    writeFile(files_ / "tmux.conf",
               std::string("set -g status off\n"
                           "set -g default-terminal tmux-256color\n") +
               (alternateScreen ? "setw -g alternate-screen on\n" : "setw -g alternate-screen off\n") +
               "set -sg escape-time 0\n"
               "set -g history-limit 0\n");
    // The program under a wrapper that notes the shell's pid, the error stream and the
    // exit code, then keeps the pane alive so its screen can still be read.
    const std::string dir = shellQuoted(files_.string());
    // exit.txt appears only by a rename once exit.tmp is written, so when waitForExit sees it, its
    // content is whole.
    writeFile(files_ / "run.sh",
               "echo $$ > " + dir + "/shell.pid\n"
               "env " + environment + " " + launcher + " " + shellQuoted(binary) + " 2> " + dir + "/stderr.txt\n"
               "echo $? > " + dir + "/exit.tmp && mv " + dir + "/exit.tmp " + dir + "/exit.txt\n"
               "exec sleep 600\n");
    // A detached session named griv with the given size and working directory; the wrapper command
    // is quoted twice, once inside the sh line and once as tmux's single command argument.
    tmux("-f " + shellQuoted((files_ / "tmux.conf").string()) + " new-session -d -s griv -x " +
         std::to_string(columns) + " -y " + std::to_string(rows) + " -c " + shellQuoted(workingDirectory.string()) +
         " " + shellQuoted("sh " + shellQuoted((files_ / "run.sh").string())));
}

// Killing the server ends the processes in its pane before the directory holding their files is
// removed.
TmuxSession::~TmuxSession() {
    tmux("kill-server");
    std::error_code ignored;
    std::filesystem::remove_all(files_, ignored);
}

std::string TmuxSession::tmux(const std::string& arguments) const {
    return runCommand("tmux -L " + shellQuoted(socket_) + " " + arguments + " 2>&1").output;
}

// Each name is quoted separately, so tmux reads it as a key name such as Enter or C-c.
void TmuxSession::sendKeys(const std::vector<std::string>& names) {
    std::string arguments = "send-keys -t griv";
    for (const std::string& name : names) arguments += " " + shellQuoted(name);
    tmux(arguments);
}

void TmuxSession::sendText(const std::string& text) { tmux("send-keys -t griv -l " + shellQuoted(text)); }

// -H takes each byte as two hex digits: ESC [ A goes out as 1b 5b 41. hex holds the two digits and
// the terminating zero.
void TmuxSession::sendBytes(const std::string& bytes) {
    std::string arguments = "send-keys -t griv -H";
    char hex[4];
    for (unsigned char byte : bytes) {
        std::snprintf(hex, sizeof hex, "%02x", byte);
        arguments += std::string(" ") + hex;
    }
    tmux(arguments);
}

void TmuxSession::resize(int columns, int rows) {
    tmux("resize-window -t griv -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

// -N keeps trailing spaces, so the rows keep their full width.
std::vector<std::string> TmuxSession::screen() { return splitLines(tmux("capture-pane -p -N -t griv")); }

// Rebuilds each cell's colours by replaying the SGR escapes of the escape-coded capture: one
// ShownColour per character, one vector per row.
std::vector<std::vector<ShownColour>> TmuxSession::colours() {
    const std::string text = tmux("capture-pane -p -e -N -t griv");
    std::vector<std::vector<ShownColour>> rows(1);
    ShownColour current;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0x1B && i + 1 < text.size() && text[i + 1] == '[') {
            size_t end = i + 2;
            while (end < text.size() && !(text[end] >= 0x40 && text[end] <= 0x7E)) ++end;
            if (end < text.size() && text[end] == 'm') {
                // Parameters start as a single zero, so ESC[m alone resets, and each ; or : starts
                // the next one: ESC[1;31m gives {1, 31}.
                std::vector<int> codes{0};
                for (size_t k = i + 2; k < end; ++k) {
                    if (text[k] == ';' || text[k] == ':') codes.push_back(0);
                    else if (text[k] >= '0' && text[k] <= '9') codes.back() = codes.back() * 10 + (text[k] - '0');
                }
                applySgr(codes, current);
            }
            // Escapes that end in anything but m are skipped without effect; an unterminated one
            // ends the scan.
            i = end + 1;
        } else if (c == '\n') {
            rows.emplace_back();
            ++i;
        } else {
            rows.back().push_back(current);
            // One cell per character: skip the continuation bytes of UTF-8.
            ++i;
            while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        }
    }
    // The capture's final newline opens a row with no cells, which is dropped here.
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

ShownColour TmuxSession::colourAt(int row, int column) {
    const auto all = colours();
    // -2 marks a cell outside the capture, which sets it apart from the -1 of a default colour.
    if (row < 0 || static_cast<size_t>(row) >= all.size()) return {-2, -2};
    const auto& cells = all[static_cast<size_t>(row)];
    if (column < 0 || static_cast<size_t>(column) >= cells.size()) return {-2, -2};
    return cells[static_cast<size_t>(column)];
}

namespace {
template <typename Check>
bool pollUntil(int timeoutMs, Check check) {
    // The check runs before the deadline test, so it runs once even with a zero timeout, then
    // again every 20 ms.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (check()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
}  // namespace

bool TmuxSession::waitForText(const std::string& text, int timeoutMs) {
    return pollUntil(timeoutMs, [&] {
        for (const std::string& line : screen())
            if (line.find(text) != std::string::npos) return true;
        return false;
    });
}

bool TmuxSession::waitForTextGone(const std::string& text, int timeoutMs) {
    return pollUntil(timeoutMs, [&] {
        for (const std::string& line : screen())
            if (line.find(text) != std::string::npos) return false;
        return true;
    });
}

bool TmuxSession::waitForRow(int row, int column, const std::string& text, int timeoutMs) {
    return pollUntil(timeoutMs, [&] {
        const auto lines = screen();
        if (row < 0 || static_cast<size_t>(row) >= lines.size()) return false;
        // Columns count characters, not bytes.
        const std::string& line = lines[static_cast<size_t>(row)];
        size_t at = 0;
        // Steps over one lead byte and its continuation bytes per column, so a two-byte é counts
        // as one column.
        for (int seen = 0; at < line.size() && seen < column; ++seen) {
            ++at;
            while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) ++at;
        }
        return line.compare(at, text.size(), text) == 0;
    });
}

bool TmuxSession::waitForColour(int row, int column, ShownColour colour, int timeoutMs) {
    return pollUntil(timeoutMs, [&] { return colourAt(row, column) == colour; });
}

// Empty when exit.txt has not appeared in time; otherwise the number the wrapper wrote into it.
std::optional<int> TmuxSession::waitForExit(int timeoutMs) {
    std::optional<int> code;
    pollUntil(timeoutMs, [&] {
        if (!std::filesystem::exists(files_ / "exit.txt")) return false;
        code = std::atoi(readFile(files_ / "exit.txt").c_str());
        return true;
    });
    return code;
}

std::string TmuxSession::errorOutput() const { return readFile(files_ / "stderr.txt"); }

std::optional<int> TmuxSession::programPid() const {
    const std::string shell = readFile(files_ / "shell.pid");
    if (shell.empty()) return std::nullopt;
    // Takes the first pid the kernel lists among the wrapper shell's children, or nothing when
    // that list is empty.
    const int pid = std::atoi(shell.c_str());
    const std::string children =
        readFile("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    if (children.empty()) return std::nullopt;
    return std::atoi(children.c_str());
}

std::string TmuxSession::paneFormat(const std::string& format) const {
    // display-message -p prints the format expanded for the pane; trailing line ends are cut off.
    std::string shown = tmux("display-message -p -t griv " + shellQuoted(format));
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) shown.pop_back();
    return shown;
}

// -O pipes only what the pane outputs, appending it to output.bin.
void TmuxSession::recordOutput() {
    const std::string file = shellQuoted((files_ / "output.bin").string());
    tmux("pipe-pane -O -t griv " + shellQuoted("cat >> " + file));
}

std::string TmuxSession::recordedOutput() const { return readFile(files_ / "output.bin"); }

std::string TmuxSession::dump() {
    std::string text;
    for (const std::string& line : screen()) text += line + "\n";
    return text;
}

}  // namespace griv::testing
