#pragma once
// The shuffle's own pseudo-random generator: never seeded, so its sequence is the
// same after every start; nothing but the shuffle draws from it.
//
// xoshiro128++ (Blackman and Vigna): 128 bits of state, a 32-bit value per step,
// only adds, shifts and rotations, so one draw costs about a nanosecond and has
// no data-dependent branch. It passes the usual statistical batteries.

#include <cstdint>

namespace griv::runtime {

class ShuffleGenerator {
public:
    using result_type = std::uint32_t;

    // One step of the generator: the next value of the sequence, 0 to 2^32 - 1.
    std::uint32_t next() {
        const std::uint32_t result = rotateLeft(state_[0] + state_[3], 7) + state_[0];
        const std::uint32_t shifted = state_[1] << 9;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= shifted;
        state_[3] = rotateLeft(state_[3], 11);
        return result;
    }

private:
    static std::uint32_t rotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    // The fixed starting state (any state but all zeros serves); never changed but by next().
    std::uint32_t state_[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};
};

}  // namespace griv::runtime
