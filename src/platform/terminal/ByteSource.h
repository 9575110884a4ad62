#pragma once
// Where the key decoder takes its bytes from: the terminal's input descriptor in
// the program, a string in the tests.

#include <cstdint>
#include <optional>

namespace griv::terminal {

// A byte and the time it arrived from the terminal, in milliseconds of the source's
// clock: the decoder measures the delays between bytes by these stamps, so a byte
// that waited while the program was busy still counts from when it came.
struct StampedByte {
    std::uint8_t value = 0;
    std::int64_t arrivalMs = 0;
};

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // The next byte, waiting at most `timeoutMs` (-1: as long as it takes, 0: not at
    // all); nothing when none came in time or the wait was interrupted.
    virtual std::optional<StampedByte> read(int timeoutMs) = 0;
    // The time now, on the clock of the stamps.
    virtual std::int64_t nowMs() const = 0;
};

}  // namespace griv::terminal
