#pragma once
// Reading the message boxes an operation showed in turn, from the screens kept at
// each waiting read (support/KeyReadSession.h).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Context.h"
#include "platform/runtime/Text.h"
#include "support/KeyReadSession.h"
#include "support/ManualClock.h"
#include "support/Session.h"
#include "support/VirtualBackend.h"

namespace griv::testing {

// Keys go to `script` and reach the program only through waiting reads.
struct KeyByKeySession {
    TemporaryDirectory directory;
    console::VirtualBackend script;  // its `shown` is the screen
    KeyReadBackend backend = [this] {
        KeyReadBackend b{script};
        b.waitingReadsOnly = true;
        return b;
    }();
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
inline std::vector<std::string> boxMessages(const KeyReadBackend& backend) {
    std::vector<std::string> messages;
    for (const screen::Screen& screen : backend.screens) {
        if (std::string message = boxMessage(screen); !message.empty()) messages.push_back(message);
    }
    return messages;
}

}  // namespace griv::testing
