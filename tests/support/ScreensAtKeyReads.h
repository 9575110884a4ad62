#pragma once
// A session whose backend hands out its scripted keys only to waiting reads, one
// at a time, and keeps a copy of the screen shown at each of those reads. A test
// can then look at every dialogue an operation showed in turn (each message box
// of a run, say), not only at the last one.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Context.h"
#include "platform/console/VirtualBackend.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Text.h"
#include "support/Session.h"

namespace griv::testing {

class KeyByKeyBackend final : public console::Backend {
public:
    explicit KeyByKeyBackend(console::VirtualBackend& script) : script_(script) {}

    void present(screen::Screen& screen) override { script_.present(screen); }
    std::optional<console::InputEvent> nextEvent(int timeoutMs) override {
        if (timeoutMs >= 0) return std::nullopt;  // nothing is typed ahead
        screens.push_back(script_.shown);
        if (beforeKey) beforeKey(screens.size());
        return script_.nextEvent(timeoutMs);
    }
    void beep(int hertz, int ticks) override { script_.beep(hertz, ticks); }

    std::vector<screen::Screen> screens;  // the screen shown at each waiting read, in order
    // Called at each waiting read with its number (from 1), before the key is handed
    // out: the place for a test to change the world while a dialogue waits.
    std::function<void(size_t)> beforeKey;

private:
    console::VirtualBackend& script_;
};

struct KeyByKeySession {
    TemporaryDirectory directory;
    console::VirtualBackend script;  // keys go here; its `shown` is the screen
    KeyByKeyBackend backend{script};
    runtime::ManualClock clock;
    Context context{backend, clock};
};

// The message of a one-line message box shown on `screen` (its row 11 inside the
// frame, trimmed), or "" when no box frame stands on that row.
inline std::string boxMessage(const screen::Screen& screen) {
    constexpr std::uint8_t kVertical = 0xB3;  // the single frame's side
    const std::string row = screen.rowText(11);
    const size_t left = row.find(static_cast<char>(kVertical));
    const size_t right = row.rfind(static_cast<char>(kVertical));
    if (left == std::string::npos || right == left) return "";
    return runtime::trimmed(row.substr(left + 1, right - left - 1));
}

// The messages of the one-line message boxes shown at the key reads, in order.
inline std::vector<std::string> boxMessages(const KeyByKeyBackend& backend) {
    std::vector<std::string> messages;
    for (const screen::Screen& screen : backend.screens) {
        if (std::string message = boxMessage(screen); !message.empty()) messages.push_back(message);
    }
    return messages;
}

}  // namespace griv::testing
