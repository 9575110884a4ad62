/*
 * Converts screen bytes to UTF-8 through code page 437, and repeats text.
 */
#include "support/Utf8Text.h"

#include "platform/screen/Cp437.h"

namespace griv::testing {

std::string utf8Text(std::string_view screenBytes) { return screen::cp437::toUtf8(screenBytes); }

std::string repeated(std::string_view text, int times) {
    std::string result;
    // No copies when times is zero or negative.
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

}  // namespace griv::testing
