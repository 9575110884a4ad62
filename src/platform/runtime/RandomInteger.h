#pragma once
// The random integer of the random players: seeded once from the clock.

namespace griv::runtime {

class RandomInteger {};

}  // namespace griv::runtime
