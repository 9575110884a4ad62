#pragma once
// Code page 437: the one table from byte to Unicode glyph, and its reverse.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace griv::screen::cp437 {

// The Unicode code point shown for a byte (0x00 shows as a blank).
char32_t toUnicode(std::uint8_t byte);
// The byte of a Unicode code point, if code page 437 has it.
std::optional<std::uint8_t> fromUnicode(char32_t codePoint);
// UTF-8 text of a byte string: for the file names typed for the file system and for the
// tests that read the screen (the terminal backend turns each byte into its code point
// with toUnicode).
std::string toUtf8(std::string_view bytes);

}  // namespace griv::screen::cp437
