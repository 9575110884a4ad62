#pragma once
// v mod d for a fixed divisor d, without a division per value.
//
// The remainder is computed directly from the fraction 2^64 / d (Lemire, Kaser
// and Kurz, "Faster remainder by direct computation"): two multiplications, exact
// for every 32-bit v and every divisor from 1 to 2^32 - 1. A divisor of 0 gives 0.

#include <cstdint>

namespace griv::runtime {

class Remainder {
public:
    explicit Remainder(std::uint32_t divisor)
        : divisor_(divisor), fraction_(divisor == 0 ? 0 : UINT64_MAX / divisor + 1) {}

    std::uint32_t of(std::uint32_t value) const {
        __extension__ using Wide = unsigned __int128;
        const std::uint64_t low = fraction_ * value;  // the fractional part of value / divisor, wrapped
        return static_cast<std::uint32_t>((static_cast<Wide>(low) * divisor_) >> 64);
    }
    std::uint32_t divisor() const { return divisor_; }

private:
    std::uint32_t divisor_;
    std::uint64_t fraction_;  // ceil(2^64 / divisor), wrapped to 0 for the divisor 1
};

}  // namespace griv::runtime
