// Any bytes read as an index: never a crash or a hang. A file the reader finds
// sound is rebuilt from its walk, and the rebuilt file must read back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/table/NtxFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using namespace griv::table;
    const std::string file(reinterpret_cast<const char*>(data), size);
    const ntx::Walk walk = ntx::read(file);
    if (!walk.problem.empty()) return 0;
    const KeyShape shape{walk.header.keyDecimals != 0, walk.header.keyLength, walk.header.keyDecimals};
    const ntx::Walk again = ntx::read(ntx::build(walk.header.expression, shape, walk.entries));
    if (!again.problem.empty() || !(again.entries == walk.entries)) std::abort();
    return 0;
}
