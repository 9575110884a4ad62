#pragma once
// What the program may set out to hold in memory at once.

#include <cstdint>
#include <string>

#include "platform/runtime/Failure.h"

namespace griv::runtime {

// False when `bytes` are more than the computer's physical memory: a file larger
// than that can never be held whole, and reading it in would end the program.
bool fitsInMemory(std::uint64_t bytes);

inline constexpr int kMemoryError = 1100;

// An operation that ran out of memory, given up as a whole: "Error RUNTIME/1100
// Memory error: FCLASSIFICA" with the system's code (ENOMEM); Quit and Default.
Failure memoryFailure(const std::string& operation);

}  // namespace griv::runtime
