#pragma once
// A tournament driven through the real program under tmux, by the keys the director
// presses: each step picks its main-menu entry, answers the operation's screens, and
// waits (polling the screen) until the program is back at the main menu. The steps
// note their wall time, and the program's peak memory can be read while it runs.

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/TmuxSession.h"

namespace griv::testing {

// The four result hot keys as tmux names, with the letter the checks know them by.
struct ResultKey {
    const char* tmuxName;  // "M-1"
    char letter;           // '1', '0', '5', 'z'
    const char* shown;     // the result as the game line shows it
};
inline constexpr ResultKey kResultKeys[4] = {
    {"M-1", '1', "1.0 - 0.0"}, {"M-0", '0', "0.0 - 1.0"}, {"M-5", '5', "0.5 - 0.5"}, {"M-z", 'z', "0.0 - 0.0"}};

class TournamentDriver {
public:
    explicit TournamentDriver(TmuxSession& session) : s_(session) {}

    // Every step returns false (and leaves the reason in failure()) when the
    // program did not show what the step waits for.
    bool waitForMenu(int timeoutMs = 5000);
    // From the main menu, Down to the entry and Enter; true once the menu is gone.
    bool chooseEntry(int entry);
    bool newArchives();                    // entry 1, "SI"
    bool randomPlayers(int count);         // entry 4, "SI", the count, Enter on the notice
    // Entry 3 on an empty register: each name typed on the new row with Enter, Down
    // to the next new row; Esc, and Enter on the notice (and on the odd-number warning).
    bool registerPlayers(const std::vector<std::string>& names);
    // Entry 8: waits for the search screen, and for a round without a repeated pair
    // up to `avoidRepeatMs`; then Esc and "SI".
    bool pairNextRound(int avoidRepeatMs = 3000);
    // Entry 11: on board k (in the view's order) the result key keys[k]; each key's
    // result checked on the screen when `checkEachLine`, else the view is synchronised
    // every batch by Del answered "NO".
    bool enterLastRoundResults(const std::vector<ResultKey>& keys, bool checkEachLine);
    // Entry 14, Esc in the view, Enter on the notice. The view's screen is kept once
    // its first `rowsShown` data rows are drawn.
    bool standings(int rowsShown = 1);
    const std::vector<std::string>& standingsView() const { return standingsView_; }
    bool quit();                           // entry 19, exit code 0

    // The peak resident memory of the running program in kB (VmHWM), 0 if unknown.
    long peakMemoryKb() const;

    const std::vector<std::pair<std::string, double>>& timings() const { return timings_; }
    const std::string& failure() const { return failure_; }

private:
    bool fail(const std::string& what);
    void note(const std::string& phase, std::chrono::steady_clock::time_point since);
    // The quality number shown on the search screen, or a negative number.
    double shownQuality();

    TmuxSession& s_;
    std::vector<std::pair<std::string, double>> timings_;  // phase, seconds
    std::string failure_;
    std::vector<std::string> standingsView_;
};

}  // namespace griv::testing
