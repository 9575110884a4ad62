/*
 * Checks a planned size against physical memory and builds the failure reported when an operation
 * runs out of it.
 */
#include "platform/runtime/MemoryLimit.h"

#include <unistd.h>

#include <cerrno>

#include "platform/runtime/Subsystems.h"

namespace griv::runtime {

bool fitsInMemory(std::uint64_t bytes) {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return true;  // unknown: the allocation will tell
    // Dividing the bytes by the page size, instead of multiplying pages by page size, keeps the
    // comparison from overflowing; 8 GiB over 4096-byte pages is 2,097,152 pages.
    return bytes / static_cast<std::uint64_t>(pageSize) <= static_cast<std::uint64_t>(pages);
}

Failure memoryFailure(const std::string& operation) {
    Failure failure;
    failure.subsystem = subsystem::Runtime;
    failure.code = kMemoryError;
    failure.description = "Memory error";
    failure.operand = operation;
    failure.osCode = ENOMEM;
    failure.canDefault = true;
    return failure;
}

}  // namespace griv::runtime
