#pragma once
// Text helpers shared by every layer. Texts are byte strings in code page 437.

#include <string>
#include <string_view>

namespace griv::runtime {

// Without trailing blanks, and without leading blanks, tabs, line feeds and carriage returns.
std::string trimmed(std::string_view text);
std::string trimmedRight(std::string_view text);

// Only the ASCII letters change case; every other byte stays.
std::string upperCase(std::string_view text);
char upperCase(char c);

// Cut or filled with blanks to exactly `width` bytes.
std::string padded(std::string_view text, size_t width);

}  // namespace griv::runtime
