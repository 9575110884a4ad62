// Any bytes make names: never a crash, never a name longer than the width, never
// more names than lines.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/table/DelimitedParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    constexpr size_t kWidth = 20;
    const auto names = griv::table::firstValuesOfLines(file, kWidth);
    size_t lineEnds = 0;
    for (size_t at = file.find("\r\n"); at != std::string_view::npos; at = file.find("\r\n", at + 2)) ++lineEnds;
    if (names.size() > lineEnds + 1) std::abort();
    for (const auto& name : names) {
        if (name.size() > kWidth) std::abort();
    }
    return 0;
}
