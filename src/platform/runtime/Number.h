#pragma once
// Numbers as the system computes and shows them.
//
// Every number carries its kind: how many decimals it has and, for a value read
// from a numeric field, the field's width. A computed number has no width of its
// own; its text takes 10 integer places (20 when the value needs more).

#include <string>
#include <string_view>

namespace griv::runtime {

struct Number {
    double value = 0.0;
    int decimals = 0;  // digits after the point in the number's text
    int width = 0;     // field width when read from a numeric field; 0 for a computed number

    static Number whole(double v) { return {v, 0, 0}; }
    static Number withDecimals(double v, int d) { return {v, d, 0}; }
    static Number field(double v, int fieldWidth, int fieldDecimals) { return {v, fieldDecimals, fieldWidth}; }

    bool isComputed() const { return width == 0; }
};

// Arithmetic keeps the kinds: sums and differences take the larger count of
// decimals, a quotient always 2 (0 when the divisor is 0), an absolute value the
// kind of its argument. Results are computed.
Number operator+(const Number& a, const Number& b);
Number operator-(const Number& a, const Number& b);
Number operator/(const Number& a, const Number& b);
Number absolute(const Number& a);

// Rounds half away from zero to the given decimals.
double roundHalfAway(double value, int decimals);

// The number right-aligned in its own width (field width, or the computed width
// of 10 or 20 integer places plus point and decimals); all "*" when it does not fit.
std::string numberText(const Number& n);

// The number right-aligned in the given width with the given decimals; all "*"
// when it does not fit.
std::string numberText(double value, int width, int decimals);

// The plain digits with point and decimals of the number's kind, no blanks.
std::string trimmedNumberText(const Number& n);

// Number text with every leading blank replaced by "0", a minus sign moved to the front.
std::string zeroFilledNumberText(const Number& n);

// Picture formatting with a picture of "9", "," and at most one ".".
std::string pictureText(double value, std::string_view picture);

}  // namespace griv::runtime
