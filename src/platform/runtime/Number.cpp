/*
 * Rounds, combines and formats the system's numbers. Each text starts from the value rounded by
 * roundHalfAway. plainDigits gives the unsigned digits, and the sign is taken separately from the
 * rounded value, so -0.004 at two decimals shows as 0.00, not -0.00. numberText pads the digits to
 * a width or turns them into stars. The trimmed and zero-filled forms edit its output, and
 * pictureText lays the same digits into a template.
 */
#include "platform/runtime/Number.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace griv::runtime {
namespace {

constexpr int kComputedIntegerPlaces = 10;
constexpr int kWideIntegerPlaces = 20;

// A negative exponent gives 1.
double powerOfTen(int exponent) {
    double p = 1.0;
    for (int i = 0; i < exponent; ++i) p *= 10.0;
    return p;
}

// Digits of |value| rounded to `decimals`, without sign or padding ("12.50").
std::string plainDigits(double value, int decimals) {
    const double rounded = std::fabs(roundHalfAway(value, decimals));
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
    return buffer;
}

bool isNegativeAfterRounding(double value, int decimals) {
    return roundHalfAway(value, decimals) < 0.0;
}

int computedWidth(const Number& n) {
    // The negative bound is one digit shorter because the minus sign takes a place: -999999999
    // fits in 10 places, while -1234567890 moves to 20.
    const bool wide = n.value > 9999999999.0 || n.value < -999999999.0;
    const int integerPlaces = wide ? kWideIntegerPlaces : kComputedIntegerPlaces;
    // For 12.5 with 2 decimals: 10 integer places plus the point and 2 decimals give a width of
    // 13.
    return integerPlaces + (n.decimals > 0 ? n.decimals + 1 : 0);
}

}  // namespace

double roundHalfAway(double value, int decimals) {
    const double scale = powerOfTen(decimals);
    const double scaled = value * scale;
    // Past the range of the scaling the value has no decimals to round: it stays as
    // it is, and its text is then too wide for any field.
    if (!std::isfinite(scaled)) return value;
    // Truncating and then stepping by the sign of scaled rounds halves away from zero: with 0
    // decimals, -2.5 truncates to -2 and becomes -3.
    double whole = std::trunc(scaled);
    const double fraction = std::fabs(scaled - whole);
    // A binary fraction a hair below one half (2.675 is 2.67499...) still counts as the half.
    if (fraction >= 0.5 - 1e-9) whole += (scaled < 0 ? -1.0 : 1.0);
    return whole / scale;
}

Number operator+(const Number& a, const Number& b) {
    return Number::withDecimals(a.value + b.value, std::max(a.decimals, b.decimals));
}

Number operator-(const Number& a, const Number& b) {
    return Number::withDecimals(a.value - b.value, std::max(a.decimals, b.decimals));
}

Number operator/(const Number& a, const Number& b) {
    // A division by zero gives 0 without a message.
    if (b.value == 0.0) return Number::withDecimals(0.0, 2);
    return Number::withDecimals(a.value / b.value, 2);
}

Number absolute(const Number& a) {
    // The copy keeps the argument's width as well as its decimals, so the absolute of a field
    // value is still shown in the field's width.
    Number result = a;
    result.value = std::fabs(a.value);
    return result;
}

std::string numberText(double value, int width, int decimals) {
    std::string digits = plainDigits(value, decimals);
    if (isNegativeAfterRounding(value, decimals)) digits.insert(digits.begin(), '-');
    // A text wider than the width turns wholly into stars: 12345.6 in width 6 gives "******".
    if (static_cast<int>(digits.size()) > width) return std::string(static_cast<size_t>(std::max(width, 0)), '*');
    return std::string(static_cast<size_t>(width) - digits.size(), ' ') + digits;
}

std::string numberText(const Number& n) {
    const int width = n.isComputed() ? computedWidth(n) : n.width;
    return numberText(n.value, width, n.decimals);
}

std::string trimmedNumberText(const Number& n) {
    std::string text = numberText(n);
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string zeroFilledNumberText(const Number& n) {
    std::string text = numberText(n);
    bool negative = false;
    // Only the leading run is scanned: blanks and the minus sign become zeros, so "  -12.50" turns
    // into "00012.50" before the sign is put back as "-0012.50". A star-filled text stops at once
    // and stays as it is.
    for (char& c : text) {
        if (c == ' ') {
            c = '0';
        } else if (c == '-') {
            c = '0';
            negative = true;
        } else {
            break;
        }
    }
    if (negative) text[0] = '-';
    return text;
}

std::string pictureText(double value, std::string_view picture) {
    const auto point = picture.find('.');
    int decimals = 0;
    if (point != std::string_view::npos) {
        for (size_t i = point + 1; i < picture.size(); ++i) decimals += picture[i] == '9';
    }
    const std::string_view integerPicture = picture.substr(0, point == std::string_view::npos ? picture.size() : point);
    int integerPlaces = 0;
    for (char c : integerPicture) integerPlaces += c == '9';

    std::string digits = plainDigits(value, decimals);
    const auto digitsPoint = digits.find('.');
    std::string integerDigits = digits.substr(0, digitsPoint);
    const std::string decimalDigits = digitsPoint == std::string::npos ? std::string() : digits.substr(digitsPoint + 1);
    const bool negative = isNegativeAfterRounding(value, decimals);
    if (negative) integerDigits.insert(integerDigits.begin(), '-');
    // The minus sign takes an integer place too: -123 in "999" overflows and shows "***".
    const bool overflow = static_cast<int>(integerDigits.size()) > integerPlaces;

    std::string result(picture);
    // Integer part: fill the "9" places right to left; a "," shows only with a digit
    // before it (a minus sign is none).
    int next = static_cast<int>(integerDigits.size()) - 1;
    // For 1234.5 in "9,999.99" the places fill with 4, 3 and 2, then the comma (a digit, 1,
    // remains before it), then 1, giving "1,234.50"; 12.5 gives "   12.50".
    for (int i = static_cast<int>(integerPicture.size()) - 1; i >= 0; --i) {
        const char p = integerPicture[static_cast<size_t>(i)];
        if (overflow) {
            result[static_cast<size_t>(i)] = (p == '9' || p == ',') ? '*' : p;
        } else if (p == '9') {
            result[static_cast<size_t>(i)] = next >= 0 ? integerDigits[static_cast<size_t>(next--)] : ' ';
        } else if (p == ',') {
            result[static_cast<size_t>(i)] = next >= 0 && integerDigits[static_cast<size_t>(next)] != '-' ? ',' : ' ';
        }
    }
    if (point != std::string_view::npos) {
        size_t d = 0;
        for (size_t i = point + 1; i < picture.size(); ++i) {
            // Decimal places take the rounded decimals in order, and on overflow they are starred
            // as well.
            if (picture[i] == '9') result[i] = overflow ? '*' : (d < decimalDigits.size() ? decimalDigits[d++] : '0');
        }
    }
    return result;
}

}  // namespace griv::runtime
