/*
 * Converts between a field's bytes in a record and its value. readField turns a C field's bytes
 * into text, and an N field's digits, through numberFromText, into a number with the field's width
 * and decimals. storeText and storeNumber write a value back over at most the field's width, so
 * the neighbouring fields in the record stay as they were.
 */
#include "platform/table/FieldValues.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/runtime/Number.h"

namespace griv::table {

double numberFromText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    // The sign is read only right after the leading blanks. A blank between the sign and the
    // digits ends the number, so "- 5" reads as zero.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // Digits are gathered as a whole number and scaled once, so "1.50" reads exactly 1.5.
    std::uint64_t mantissa = 0;
    double large = 0.0;  // used once the digits no longer fit the whole number
    bool useLarge = false;
    int scale = 0;
    bool afterPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // A second point is not a digit and ends the number, so "1.2.3" reads 1.2.
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Switches to the double just before mantissa * 10 + digit would pass UINT64_MAX. The
        // whole number gathered so far carries over into large, and later digits are added there.
        if (!useLarge && mantissa > (UINT64_MAX - digit) / 10) {
            useLarge = true;
            large = static_cast<double>(mantissa);
        }
        if (useLarge) {
            large = large * 10.0 + static_cast<double>(digit);
        } else {
            mantissa = mantissa * 10 + digit;
        }
        if (afterPoint) ++scale;
    }
    double value = useLarge ? large : static_cast<double>(mantissa);
    double divisor = 1.0;
    // Example: "-12.345" gives mantissa 12345 and scale 3, so the divisor is 1000 and the result
    // is -12.345.
    for (int s = 0; s < scale; ++s) divisor *= 10.0;
    value /= divisor;
    return negative ? -value : value;
}

Value readField(const Field& field, const char* bytes) {
    const auto width = static_cast<std::size_t>(field.width);
    if (field.type == 'N') {
        return runtime::Number::field(numberFromText(std::string_view(bytes, width)), field.width, field.decimals);
    }
    return std::string(bytes, width);
}

void storeText(char* bytes, int width, std::string_view text) {
    const auto size = static_cast<std::size_t>(width);
    const std::size_t kept = text.size() < size ? text.size() : size;
    std::memcpy(bytes, text.data(), kept);
    // A text longer than the width is cut, and a shorter one is filled with blanks, so exactly the
    // width is always written.
    std::memset(bytes + kept, ' ', size - kept);
}

bool storeNumber(char* bytes, int width, int decimals, double value) {
    // A field of no width has nothing to write and counts as fitting.
    if (width <= 0) return true;
    if (!std::isfinite(value)) {
        std::memset(bytes, '*', static_cast<std::size_t>(width));
        return false;
    }
    const std::string text = runtime::numberText(value, width, decimals);
    std::memcpy(bytes, text.data(), static_cast<std::size_t>(width));
    // A text made only of asterisks means numberText could not fit the value, so this reports
    // false.
    return text.find_first_not_of('*') != std::string::npos;
}

}  // namespace griv::table
