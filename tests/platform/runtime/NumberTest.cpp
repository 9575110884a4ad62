/*
 * Checks how runtime numbers become text. A Number carries a value with a width and a decimal
 * count, and numberText right-aligns it in that width, rounding half away from zero and writing
 * asterisks on overflow. Arithmetic gives its result a kind of its own, and pictureText lays a
 * plain value into a mask of digit places, commas and a point.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Number.h"

namespace griv::runtime {
namespace {

struct NumberTextCase {
    Number number;
    const char* text;
};

TEST(NumberText, RightAlignedInTheWidthOfItsKind) {
    // field(value, width, decimals) fills exactly width places. Whole values take 10 places, but
    // an 11-digit whole gets 20 places instead of asterisks. withDecimals takes 12 places, and a
    // quotient of wholes takes 13 with 2 decimals, a zero divisor giving 0.00.
    const NumberTextCase cases[] = {
        {Number::field(1, 4, 1), " 1.0"},
        {Number::field(0.5, 4, 1), " 0.5"},
        {Number::field(0, 4, 1), " 0.0"},
        {Number::field(1, 3, 0), "  1"},
        {Number::field(12, 3, 0), " 12"},
        {Number::field(1.5, 6, 2), "  1.50"},
        {Number::field(2.5, 10, 2), "      2.50"},
        {Number::field(1000, 3, 0), "***"},
        {Number::field(-1.25, 6, 2), " -1.25"},
        {Number::field(0.25, 4, 1), " 0.3"},
        {Number::field(-0.25, 4, 1), "-0.3"},
        {Number::whole(12), "        12"},
        {Number::withDecimals(7.5, 1), "         7.5"},
        {Number::whole(12345678901.0), "         12345678901"},
        {Number::whole(1) / Number::whole(0), "         0.00"},
        {Number::whole(3) / Number::whole(2), "         1.50"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberText(c.number), c.text) << c.number.value;
}

TEST(NumberText, KindsOfComputedNumbers) {
    // A whole plus a one-decimal field gives 1 decimal, a quotient of wholes gets 2 decimals even
    // when exact, absolute keeps the width, and a sum of fields is marked computed.
    EXPECT_EQ((Number::whole(1) + Number::whole(2)).decimals, 0);
    EXPECT_EQ((Number::whole(1) + Number::field(0.5, 4, 1)).decimals, 1);
    EXPECT_EQ((Number::whole(4) / Number::whole(2)).decimals, 2);
    EXPECT_EQ(absolute(Number::field(-2, 4, 1)).width, 4);
    EXPECT_TRUE((Number::field(1, 4, 1) + Number::field(1, 4, 1)).isComputed());
}

TEST(NumberText, TrimmedAndZeroFilled) {
    // Trimmed text drops the padding but keeps the decimals; zero-filled text pads with zeros and
    // puts a minus in the first place, as in -000002.50.
    EXPECT_EQ(trimmedNumberText(Number::whole(12)), "12");
    EXPECT_EQ(trimmedNumberText(Number::withDecimals(12, 1)), "12.0");
    EXPECT_EQ(trimmedNumberText(Number::withDecimals(0.5, 1)), "0.5");
    EXPECT_EQ(zeroFilledNumberText(Number::field(2.5, 10, 2)), "0000002.50");
    EXPECT_EQ(zeroFilledNumberText(Number::field(12, 10, 2)), "0000012.00");
    EXPECT_EQ(zeroFilledNumberText(Number::field(-2.5, 10, 2)), "-000002.50");
}

TEST(PictureText, DigitsCommasPointAndOverflow) {
    // -123 in 999,999: the digits fill the last three places, the minus takes the digit place just
    // before them, and the comma after it becomes a blank, giving "  - 123"; -123456 needs seven
    // places and overflows to asterisks.
    const struct {
        double value;
        const char* picture;
        const char* text;
    } cases[] = {
        {0, "99999", "    0"},
        {24, "99999", "   24"},
        {1234, "999,999", "  1,234"},
        {123, "999,999", "    123"},
        {1234567, "999,999", "*******"},
        {2.5, "999.99", "  2.50"},
        {2.345, "999.99", "  2.35"},
        {2.5, "999", "  3"},
        {1000000, "999,999,999,999,999,999", "              1,000,000"},
        {1, "999,999,999,999,999,999", "                      1"},
        // Negative: the sign takes a digit place; it is no digit, so a comma after it is a blank.
        {-3, "99999", "   -3"},
        {-123, "999,999", "  - 123"},
        {-1234, "999,999", " -1,234"},
        {-12345, "999,999", "-12,345"},
        {-123456, "999,999", "*******"},
        {-123, "9,999", "- 123"},
        {-1, "9,999", "   -1"},
        {-2.5, "999.99", " -2.50"},
        {-0.004, "999.99", "  0.00"},
        {-0.005, "999.99", " -0.01"},
        {-1000, "9,999,999", "   -1,000"},
        {-100000, "9,999,999", "- 100,000"},
    };
    for (const auto& c : cases) EXPECT_EQ(pictureText(c.value, c.picture), c.text) << c.value << " " << c.picture;
}

}  // namespace
}  // namespace griv::runtime
