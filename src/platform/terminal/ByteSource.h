#pragma once
// Where the key decoder takes its bytes from: the terminal's input descriptor in
// the program, a string in the tests.

#include <cstdint>
#include <optional>

namespace griv::terminal {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // The next byte, waiting at most `timeoutMs` (-1: as long as it takes, 0: not at
    // all); nothing when none came in time or the wait was interrupted.
    virtual std::optional<std::uint8_t> read(int timeoutMs) = 0;
};

}  // namespace griv::terminal
