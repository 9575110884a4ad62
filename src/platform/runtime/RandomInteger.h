#pragma once
// The random integer of the random players: the minimal standard generator of
// Park and Miller (multiplier 48271, modulus 2^31 - 1), seeded once per run from
// the millisecond clock at the first draw, so that later draws of the same run
// continue one sequence and a new start gives new draws.

#include <cstdint>

#include "platform/runtime/Clock.h"

namespace griv::runtime {

class RandomInteger {
public:
    static constexpr std::int64_t kModulus = 2'147'483'647;  // 2^31 - 1
    static constexpr std::int64_t kMultiplier = 48'271;

    // `processValue` is mixed into the seed so that two processes started in the
    // same millisecond still draw differently; by default the process id.
    RandomInteger();
    explicit RandomInteger(std::uint32_t processValue) : processValue_(processValue) {}

    // A whole number from lo to hi, both included (the two are exchanged when hi < lo).
    std::int64_t between(Clock& clock, std::int64_t lo, std::int64_t hi) {
        if (hi < lo) {
            const std::int64_t swap = lo;
            lo = hi;
            hi = swap;
        }
        if (state_ == 0) state_ = seedFrom(clock.millis());
        state_ = state_ * kMultiplier % kModulus;
        const double r = static_cast<double>(state_ - 1) / static_cast<double>(kModulus - 1);
        return lo + static_cast<std::int64_t>(r * static_cast<double>(hi - lo + 1));
    }

    // The generator's state: 0 until the first draw seeds it, then 1 to 2^31 - 2.
    std::int64_t state() const { return state_; }
    void setState(std::int64_t state) { state_ = state % kModulus; }

    // The clock's lower 32 bits combined with the process value, reduced modulo
    // 2^31 - 1. A seed that reduces to 0 would keep the generator at 0 for ever
    // (and the draw would leave its range), so it becomes 1 instead.
    std::int64_t seedFrom(std::int64_t millis) const {
        const std::uint32_t mixed = static_cast<std::uint32_t>(millis) ^ processValue_;
        const std::int64_t seed = static_cast<std::int64_t>(mixed) % kModulus;
        return seed == 0 ? 1 : seed;
    }

private:
    std::uint32_t processValue_;
    std::int64_t state_ = 0;  // 0: not yet seeded
};

}  // namespace griv::runtime
