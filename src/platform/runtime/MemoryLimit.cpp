#include "platform/runtime/MemoryLimit.h"

#include <unistd.h>

namespace griv::runtime {

bool fitsInMemory(std::uint64_t bytes) {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return true;  // unknown: the allocation will tell
    return bytes / static_cast<std::uint64_t>(pageSize) <= static_cast<std::uint64_t>(pages);
}

}  // namespace griv::runtime
