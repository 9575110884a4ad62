#pragma once
// What the program may set out to hold in memory at once.

#include <cstdint>

namespace griv::runtime {

// False when `bytes` are more than the computer's physical memory: a file larger
// than that can never be held whole, and reading it in would end the program.
bool fitsInMemory(std::uint64_t bytes);

}  // namespace griv::runtime
