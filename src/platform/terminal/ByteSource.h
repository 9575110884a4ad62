#pragma once
// Where the key decoder takes its bytes from: the terminal's input descriptor in
// the program, a string in the tests.

#include <cstdint>

namespace griv::terminal {

// A byte and the time it arrived from the terminal, in milliseconds of the source's
// clock: the decoder measures the delays between bytes by these stamps, so a byte
// that waited while the program was busy still counts from when it came.
struct StampedByte {
    std::uint8_t value = 0;
    std::int64_t arrivalMs = 0;
};

// What one read gives: a byte, or why there is none.
struct ByteRead {
    enum class Kind {
        Byte,      // `byte` holds it
        TimedOut,  // no byte came within the time given
        Woken,     // a signal ended the wait early: the caller looks at the signals, then may wait again
        Ended,     // no byte will ever come: the input is over and every byte before it was taken
    };
    Kind kind = Kind::TimedOut;
    StampedByte byte{};

    static ByteRead of(StampedByte byte) { return {Kind::Byte, byte}; }
    bool hasByte() const { return kind == Kind::Byte; }
};

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // The next byte, waiting at most `timeoutMs` (-1: as long as it takes, 0: not at
    // all). A byte already there comes before a wake-up.
    virtual ByteRead read(int timeoutMs) = 0;
    // The time now, on the clock of the stamps.
    virtual std::int64_t nowMs() const = 0;
};

}  // namespace griv::terminal
