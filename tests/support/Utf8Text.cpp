#include "support/Utf8Text.h"

#include <cstdint>

#include "platform/screen/Cp437.h"

namespace griv::testing {
namespace {

void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

std::string utf8Text(std::string_view screenBytes) {
    std::string out;
    for (unsigned char byte : screenBytes) appendUtf8(out, screen::cp437::toUnicode(static_cast<std::uint8_t>(byte)));
    return out;
}

std::string repeated(std::string_view text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

}  // namespace griv::testing
