/*
 * Trims, upper-cases and pads byte strings; trimmed strips leading blanks, tabs and line ends
 * itself and hands the rest to trimmedRight, which cuts only trailing blanks.
 */
#include "platform/runtime/Text.h"

namespace griv::runtime {

std::string trimmedRight(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    // An empty or all-blank text has no byte to keep and gives an empty string; "ab  " keeps its
    // first 2 bytes.
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\n\r");
    if (first == std::string_view::npos) return {};
    return trimmedRight(text.substr(first));
}

char upperCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = upperCase(c);
    return result;
}

std::string padded(std::string_view text, size_t width) {
    std::string result(text.substr(0, width));
    // The substr already cut a longer text, so resize only fills a shorter one with blanks.
    result.resize(width, ' ');
    return result;
}

}  // namespace griv::runtime
