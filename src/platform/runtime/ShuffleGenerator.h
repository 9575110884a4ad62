#pragma once
// The shuffle's own pseudo-random generator: never seeded, so its sequence is the
// same after every start; nothing but the shuffle draws from it.

namespace griv::runtime {

class ShuffleGenerator {};

}  // namespace griv::runtime
