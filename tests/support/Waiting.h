#pragma once
// Looking at a dialogue while it waits: the key script runs out, the virtual
// backend stops the program with ScriptExhausted, and what the program showed at
// that wait stays in the backend's `shown` screen.

#include <gtest/gtest.h>

#include "support/Utf8Text.h"
#include "support/VirtualBackend.h"

namespace griv::testing {

template <class Body>
void runUntilWaiting(Body&& body) {
    EXPECT_THROW(body(), console::ScriptExhausted);
}

// A row of a screen as UTF-8, so tests can compare with "┌──┐".
inline std::string utf8Row(const screen::Screen& screen, int row, int from = 0, int to = screen::kColumns - 1) {
    return utf8Text(screen.rowText(row, from, to));
}

}  // namespace griv::testing
