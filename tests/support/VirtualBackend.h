#pragma once
// The backend of the tests: it holds the cells it was sent, takes keys from a
// script, and fails at once (with the screen in the message) when the program
// waits for a key that the script does not have, so no test can hang.

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console/Backend.h"

namespace griv::console {

struct ScriptExhausted : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class VirtualBackend final : public Backend {
public:
    struct Step {
        InputEvent event;
        int quietPolls = 0;  // non-waiting reads that find nothing before this event shows
    };

    void present(screen::Screen& screen) override;
    std::optional<InputEvent> nextEvent(int timeoutMs) override;
    void beep(int hertz, int ticks) override { beeps.push_back({hertz, ticks}); }

    // Script building.
    VirtualBackend& key(int code);
    VirtualBackend& keys(std::initializer_list<int> codes);
    VirtualBackend& text(std::string_view bytes);  // one key per byte
    VirtualBackend& click(int row, int column);
    // The next scripted event stays hidden from `polls` non-waiting reads (long loops).
    VirtualBackend& after(int polls);
    bool scriptDone() const { return script_.empty(); }
    size_t pending() const { return script_.size(); }

    // What reached the "terminal".
    screen::Screen shown;
    int presents = 0;
    struct Beep { int hertz, ticks; };
    std::vector<Beep> beeps;

    // The shown screen as text, one line per row, with bytes shown as UTF-8.
    std::string dump() const;

private:
    std::deque<Step> script_;
    int pendingQuiet_ = 0;
};

}  // namespace griv::console
