#pragma once
// The steady clock in milliseconds: the time base of the terminal's arrival stamps
// and of its waits, which a change of the system's wall clock does not move.

#include <chrono>
#include <cstdint>

namespace griv::terminal {

inline std::int64_t steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace griv::terminal
