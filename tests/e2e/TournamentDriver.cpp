/*
 * The TournamentDriver steps play a tournament by reading the tmux screen and sending it keys.
 * Each step starts from the main menu: chooseEntry waits for the menu's marker text, walks Down to
 * the entry and presses Enter. The step then answers the operation's prompts and waits for the
 * menu to come back. Every wait that runs out goes through fail, which stores the reason with a
 * screen dump in failure_. Timed phases are added to timings_ by note, and standings keeps its
 * screen in standingsView_.
 */
#include "e2e/TournamentDriver.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

namespace griv::testing {
namespace {

// Only the main menu shows this text. chooseEntry takes its disappearance as the sign that the
// chosen operation has started.
const std::string kMenuShown = "Il menu' continua in basso...";
// Used for the waits that scale with the number of players or boards.
constexpr int kLongWaitMs = 30000;  // only a hang runs into it
// Keys sent at once stay below the console's type-ahead of 50.
constexpr size_t kBoardsPerBatch = 20;

}  // namespace

// Returns false so that a step can end with `return wait || fail(...)`. The screen dump shows what
// was on screen instead of the expected text.
bool TournamentDriver::fail(const std::string& what) {
    failure_ = what + "\n" + s_.dump();
    return false;
}

// The elapsed wall time is stored in seconds, in call order. A phase repeated across rounds gives
// one entry per round.
void TournamentDriver::note(const std::string& phase, std::chrono::steady_clock::time_point since) {
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - since;
    timings_.emplace_back(phase, took.count());
}

bool TournamentDriver::waitForMenu(int timeoutMs) {
    return s_.waitForText(kMenuShown, timeoutMs) || fail("no main menu");
}

// Entry 8, for example, sends seven Down keys and then Enter in one batch. Entry 1 sends only
// Enter.
bool TournamentDriver::chooseEntry(int entry) {
    if (!waitForMenu()) return false;
    // The pick list starts on entry 1 after every operation.
    std::vector<std::string> keys(static_cast<size_t>(entry - 1), "Down");
    keys.push_back("Enter");
    s_.sendKeys(keys);
    return s_.waitForTextGone(kMenuShown) || fail("entry " + std::to_string(entry) + " did not start");
}

bool TournamentDriver::newArchives() {
    if (!chooseEntry(1)) return false;
    if (!s_.waitForText("Sei sicuro?")) return fail("no confirmation of new archives");
    s_.sendText("S");
    return waitForMenu();
}

bool TournamentDriver::randomPlayers(int count) {
    if (!chooseEntry(4)) return false;
    if (!s_.waitForText("Sei sicuro?")) return fail("no confirmation of random players");
    s_.sendText("S");
    if (!s_.waitForText("Quanti giocatori casuali vuoi generare ?")) return fail("no count prompt");
    const auto start = std::chrono::steady_clock::now();
    s_.sendText(std::to_string(count));
    s_.sendKeys({"Enter"});
    // The notice must carry exactly `count`, so a partial generation is reported as a failure.
    const std::string notice = "Sono stati aggiunti in archivio " + std::to_string(count) + " giocatori.";
    if (!s_.waitForText(notice, kLongWaitMs)) return fail("no notice of random players");
    note("random players", start);
    s_.sendKeys({"Enter"});
    return waitForMenu();
}

// The register must be empty. After name k the status line must read "Record k/k", which shows the
// typed name became a new record and is also the last one.
bool TournamentDriver::registerPlayers(const std::vector<std::string>& names) {
    const auto start = std::chrono::steady_clock::now();
    if (!chooseEntry(3)) return false;
    // The status line: "Record", and "<new>" at its end while the new row is current.
    if (!s_.waitForRow(2, 74, "<new>")) return fail("the register editor is not on the new row");
    for (size_t k = 0; k < names.size(); ++k) {
        s_.sendText(names[k]);
        s_.sendKeys({"Enter"});
        const std::string count = std::to_string(k + 1);
        if (!s_.waitForRow(2, 51, "Record " + count + "/" + count)) return fail("no record " + count);
        // Down is sent only between names, so no blank new row is left after the last name.
        if (k + 1 < names.size()) {
            s_.sendKeys({"Down"});
            if (!s_.waitForRow(2, 74, "<new>")) return fail("no new row after record " + count);
        }
    }
    s_.sendKeys({"Escape"});
    // An odd count brings up the "DISPARI" warning before the report notice.
    if (names.size() % 2 == 1) {
        if (!s_.waitForText("DISPARI")) return fail("no odd-number warning");
        s_.sendKeys({"Enter"});
    }
    if (!s_.waitForText("GIOCATORI.TXT.")) return fail("no notice of the players' report");
    note("register editor", start);
    s_.sendKeys({"Enter"});
    return waitForMenu();
}

// Commas are dropped as thousands separators, so "1,234,567" reads 1234567. The result is -1 when
// the label is absent or no digits follow it.
double TournamentDriver::shownQuality() {
    const std::string label = "Qualita' del turno: ";
    for (const std::string& line : s_.screen()) {
        const size_t at = line.find(label);
        // Only a whole line: a screen caught in the middle of its redraw may show part of the number.
        if (at == std::string::npos || line.find(" (piu' bassa e' meglio e')", at) == std::string::npos) continue;
        std::string digits;
        for (size_t i = at + label.size(); i < line.size() && line[i] != ' '; ++i)
            if (line[i] != ',') digits += line[i];
        return digits.empty() ? -1 : std::atof(digits.c_str());
    }
    return -1;
}

bool TournamentDriver::pairNextRound(int avoidRepeatMs) {
    const auto start = std::chrono::steady_clock::now();
    if (!chooseEntry(8)) return false;
    if (!s_.waitForText("Qualita' del turno: ", kLongWaitMs)) return fail("no search screen");
    note("pairing: loading and first candidate", start);
    // A short search: until the kept round repeats no pair (or the wait is over).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(avoidRepeatMs);
    for (;;) {
        const double quality = shownQuality();
        // A readable value under 1,000,000 stands for a kept round with no repeated pair, and ends
        // the polling. A -1 (no number readable yet) keeps polling every 20 ms.
        if (quality >= 0 && quality < 1000000) break;
        // Once the deadline passes, the step presses Esc anyway and accepts whatever round is
        // kept.
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const auto escape = std::chrono::steady_clock::now();
    s_.sendKeys({"Escape"});
    if (!s_.waitForText("Accetti il nuovo turno?", kLongWaitMs)) return fail("no question after Esc");
    note("pairing: Esc to the question", escape);
    const auto accept = std::chrono::steady_clock::now();
    s_.sendText("S");
    if (!waitForMenu(kLongWaitMs)) return false;
    note("pairing: acceptance", accept);
    return true;
}

bool TournamentDriver::enterLastRoundResults(const std::vector<ResultKey>& keys, bool checkEachLine) {
    const auto start = std::chrono::steady_clock::now();
    if (!chooseEntry(11)) return false;
    if (!s_.waitForRow(0, 10, "Incontro", kLongWaitMs)) return fail("no last-round view");
    note("last-round view: open", start);
    const auto entering = std::chrono::steady_clock::now();
    // Each batch holds at most 20 result keys and 20 Downs, plus one Del. For 2,800 boards that
    // makes 140 batches.
    for (size_t first = 0; first < keys.size(); first += kBoardsPerBatch) {
        const size_t end = std::min(keys.size(), first + kBoardsPerBatch);
        std::vector<std::string> batch;
        for (size_t k = first; k < end; ++k) {
            batch.push_back(keys[k].tmuxName);
            if (k + 1 < keys.size()) batch.push_back("Down");
        }
        if (!checkEachLine) batch.push_back("DC");  // Del: its question shows once all keys before it are done
        s_.sendKeys(batch);
        // The check uses row 2+k, so it only works while every board fits on the screen (k up to
        // 20).
        if (checkEachLine) {
            // Rows 2 to 22 hold the first 21 boards.
            for (size_t k = first; k < end; ++k)
                if (!s_.waitForRow(2 + static_cast<int>(k), 52, keys[k].shown))
                    return fail("board " + std::to_string(k + 1) + " does not show " + keys[k].shown);
        } else {
            if (!s_.waitForText("Cancellare la partita ?", kLongWaitMs)) return fail("no deletion question");
            // Answering "n" keeps the game. The question only synchronises the step with the
            // program's key handling.
            s_.sendText("n");
            if (!s_.waitForTextGone("Cancellare la partita ?")) return fail("the deletion question stays");
        }
    }
    note("last-round view: results entered", entering);
    s_.sendKeys({"Escape"});
    return waitForMenu(kLongWaitMs);
}

bool TournamentDriver::standings(int rowsShown) {
    const auto start = std::chrono::steady_clock::now();
    if (!chooseEntry(14)) return false;
    if (!s_.waitForRow(1, 17, "GIOCAT", kLongWaitMs)) return fail("no standings view");
    note("standings: computation and view", start);
    // The rows come top to bottom: the last column line of the last row ends the drawing.
    if (!s_.waitForRow(2 + rowsShown, 51, "│")) return fail("the standings view is not drawn");
    // The screen is copied before Esc, while the view is still shown.
    standingsView_ = s_.screen();
    const auto report = std::chrono::steady_clock::now();
    s_.sendKeys({"Escape"});
    if (!s_.waitForText("CLASSIFICA.TXT.", kLongWaitMs)) return fail("no notice of the standings report");
    note("standings: report", report);
    s_.sendKeys({"Enter"});
    return waitForMenu();
}

bool TournamentDriver::quit() {
    if (!waitForMenu()) return false;
    // The step quits by typing "u" and Enter instead of walking Down through the menu.
    s_.sendText("u");
    s_.sendKeys({"Enter"});
    const std::optional<int> code = s_.waitForExit(kLongWaitMs);
    // Comparing with optional(0) fails both on a timeout (no value) and on a non-zero exit code.
    if (code != std::optional<int>(0)) return fail("no exit code 0");
    return true;
}

// The number is read from the VmHWM line of /proc/<pid>/status, which only exists on Linux. The
// result is 0 when there is no pid or no such line.
long TournamentDriver::peakMemoryKb() const {
    const std::optional<int> pid = s_.programPid();
    if (!pid) return 0;
    std::ifstream status("/proc/" + std::to_string(*pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

}  // namespace griv::testing
