#pragma once
// Screen bytes as UTF-8 text, so that a test compares a row with "┌──┐" rather
// than with code page 437 bytes.

#include <string>
#include <string_view>

namespace griv::testing {

// Each byte as the glyph the screen shows for it, in UTF-8.
std::string utf8Text(std::string_view screenBytes);

// `text` repeated `times` times: the edge of a frame in an expected row.
std::string repeated(std::string_view text, int times);

}  // namespace griv::testing
