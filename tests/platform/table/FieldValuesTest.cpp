// Field texts read back as numbers, and the number texts stored in fields.

#include "platform/table/FieldValues.h"

#include <gtest/gtest.h>

#include <string>

namespace griv::table {
namespace {

TEST(NumberFromText, ReadsWhatTheFieldSpells) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"  1.50", 1.5}, {"    ", 0},    {"", 0},        {" 0.5", 0.5}, {"-1.0", -1}, {" -12", -12},
        {"****", 0},     {"  +3", 3},    {"12ab", 12},   {"1.2.3", 1.2}, {"999.99", 999.99},
        {"12345678901234567890123", 12345678901234567890123.0},
    };
    // Leading blanks and a sign are accepted, and reading stops at the first byte that cannot
    // continue the number, so "12ab" is 12 and "1.2.3" is 1.2; blank, empty and asterisk texts
    // read as 0.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(numberFromText(c.text), c.value) << '"' << c.text << '"';
}

TEST(StoreNumber, RoundsHalfAwayAndFillsAsterisksWhenTooWide) {
    const struct {
        double value;
        int width, decimals;
        const char* stored;
        bool fits;
    } cases[] = {
        {0.5, 4, 1, " 0.5", true},     {-0.05, 4, 1, "-0.1", true}, {1000, 3, 0, "***", false},
        {-99, 3, 0, "-99", true},      {-100, 3, 0, "***", false},  {2.5, 10, 2, "      2.50", true},
        {1.0 / 0.0, 4, 1, "****", false}, {1e307, 10, 2, "**********", false}, {-1e307, 10, 2, "**********", false},
        {1.7e308, 10, 0, "**********", false},
    };
    for (const auto& c : cases) {
        std::string field(static_cast<size_t>(c.width), '?');
        // -0.05 with one decimal rounds away from zero to -0.1; -100 needs four places and, like
        // infinity and the huge values, fills the field with asterisks and makes the call return
        // false.
        EXPECT_EQ(storeNumber(field.data(), c.width, c.decimals, c.value), c.fits) << c.value;
        EXPECT_EQ(field, c.stored) << c.value;
    }
}

TEST(StoreText, CutsOrFillsWithBlanks) {
    std::string field(5, '?');
    // Longer texts are cut at the width and shorter ones are padded with blanks, the field always
    // keeping exactly its width.
    storeText(field.data(), 5, "abcdefg");
    EXPECT_EQ(field, "abcde");
    storeText(field.data(), 5, "ab");
    EXPECT_EQ(field, "ab   ");
}

}  // namespace
}  // namespace griv::table
