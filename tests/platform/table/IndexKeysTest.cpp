/*
 * Checks how index keys are built from values. Numbers become right-aligned or zero-filled text,
 * and a byte-inverting transform makes a key sort in reverse. A sample key value gives the key
 * shape, and the fixed-width stored form keeps byte order in line with numeric order, negative
 * numbers included.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/table/IndexKeys.h"

namespace griv::table {
namespace {

using runtime::Number;

// Builds a string from raw byte values so the tests can spell keys that hold bytes above 0x7F.
std::string bytes(std::initializer_list<int> values) {
    std::string result;
    for (int v : values) result.push_back(static_cast<char>(v));
    return result;
}

TEST(IndexKeys, NumberAndZeroFilledTextOfFieldValues) {
    const struct {
        Number number;
        const char* numberText;
        const char* zeroFilled;
    } cases[] = {
        {Number::field(1, 3, 0), "  1", "001"},
        {Number::field(12, 3, 0), " 12", "012"},
        {Number::field(1.5, 6, 2), "  1.50", "001.50"},
        {Number::field(2.5, 10, 2), "      2.50", "0000002.50"},
        {Number::field(12, 10, 2), "     12.00", "0000012.00"},
        {Number::field(-2.5, 10, 2), "     -2.50", "-000002.50"},
        {Number::whole(7), "         7", "0000000007"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numberKey(c.number), c.numberText) << c.number.value;
        EXPECT_EQ(zeroFilledKey(c.number), c.zeroFilled) << c.number.value;
    }
}

TEST(IndexKeys, DescendingKeyMapsEveryByte) {
    // Each non-zero byte b becomes 256 minus b, so "0" (0x30) gives 0xD0 and a blank gives 0xE0; a
    // zero byte stays zero.
    EXPECT_EQ(descendingKey("  1.50"), bytes({0xE0, 0xE0, 0xCF, 0xD2, 0xCB, 0xD0}));
    EXPECT_EQ(descendingKey("0123456789"), bytes({0xD0, 0xCF, 0xCE, 0xCD, 0xCC, 0xCB, 0xCA, 0xC9, 0xC8, 0xC7}));
    EXPECT_EQ(descendingKey(std::string(1, '\0')), std::string(1, '\0'));
    EXPECT_EQ(descendingKey(""), "");
    // Byte order reverses for every pair of non-zero bytes.
    for (int a = 1; a < 256; ++a) {
        for (int b = a + 1; b < 256; ++b) {
            ASSERT_GT(descendingKey(bytes({a})), descendingKey(bytes({b}))) << a << " " << b;
        }
    }
}

TEST(IndexKeys, StandingsKeyOfTwoAndAHalfPointsAndNoBuchholz) {
    const std::string key = descendingKey(zeroFilledKey(Number::field(2.5, 10, 2))) +
                            descendingKey(zeroFilledKey(Number::field(0, 10, 2)));
    // 2.5 zero-filled is "0000002.50"; inverted, the six leading zeros become 0xD0, "2" becomes
    // 0xCE, the point 0xD2, "5" 0xCB and the last zero 0xD0.
    const std::string points = std::string(6, '\xD0') + bytes({0xCE, 0xD2, 0xCB, 0xD0});
    const std::string buchholz = std::string(7, '\xD0') + bytes({0xD2, 0xD0, 0xD0});
    EXPECT_EQ(key, points + buchholz);
}

TEST(IndexKeys, BoardOrderPutsRoundNineBeforeTenAndMorePointsFirst) {
    auto boardKey = [](double round, double points) {
        // The round sorts upward by its blank-padded text and the points sort downward through the
        // inverted key, giving 3 plus 6 bytes.
        return numberKey(Number::field(round, 3, 0)) + descendingKey(numberKey(Number::field(points, 6, 2)));
    };
    // "  9" sorts before " 10" because a blank is lower than "1".
    EXPECT_LT(boardKey(9, 0), boardKey(10, 5));
    EXPECT_LT(boardKey(9, 3.5), boardKey(9, 3));
    EXPECT_LT(boardKey(9, 10), boardKey(9, 9.5));
    EXPECT_LT(boardKey(1, 0.5), boardKey(1, 0));
    EXPECT_EQ(boardKey(2, 1.5).size(), 9u);
}

TEST(IndexKeys, ShapeComesFromThePhantomKey) {
    const struct {
        Value key;
        bool numeric;
        int length;
        int decimals;
    } cases[] = {
        {Number::field(0, 3, 0), true, 3, 0},
        {Number::field(0, 6, 2), true, 6, 2},
        {Number::whole(0), true, 10, 0},
        {Number::withDecimals(0, 1), true, 12, 1},
        {std::string(9, ' '), false, 9, 0},
        {std::string(20, ' '), false, 20, 0},
        {std::string(300, 'x'), false, 256, 0},
        {std::string(), false, 0, 0},
    };
    for (const auto& c : cases) {
        // A number's shape takes its width and decimals, 10 for whole and 12 for withDecimals; a
        // text's shape is its length, capped at 256.
        const KeyShape shape = keyShapeOf(c.key);
        EXPECT_EQ(shape.numeric, c.numeric);
        EXPECT_EQ(shape.length, c.length);
        EXPECT_EQ(shape.decimals, c.decimals);
    }
}

TEST(IndexKeys, StoredKeysOfTextsAndNumbers) {
    const KeyShape round{true, 3, 0};
    const KeyShape points{true, 6, 2};
    const KeyShape name{false, 5, 0};
    const struct {
        Value key;
        KeyShape shape;
        std::string stored;
    } cases[] = {
        {Number::field(7, 3, 0), round, "007"},
        {Number::field(0, 3, 0), round, "000"},
        {Number::field(999, 3, 0), round, "999"},
        {Number::field(-1, 3, 0), round, "0,+"},
        {Number::field(-1.5, 6, 2), points, "0,+.',"},
        {Number::field(-12, 6, 2), points, "0+*.,,"},
        {Number::field(1.5, 6, 2), points, "001.50"},
        {Number::withDecimals(1.25, 2), points, "001.25"},  // the shape, not the value, gives the width
        {Number::field(-0.001, 6, 2), points, "000.00"},   // rounds to zero: no minus
        {std::string("Rossi Mario"), name, "Rossi"},
        {std::string("Ro"), name, "Ro   "},
    };
    // A stored number uses the shape's width and decimals, not the value's own. A negative one
    // keeps a leading "0" and puts bytes below "0" in the other places, so it sorts below every
    // non-negative key. Texts are cut or padded to the shape length.
    for (const auto& c : cases) EXPECT_EQ(storedKey(c.key, c.shape), c.stored) << c.stored;
}

TEST(IndexKeys, StoredNumberKeysSortLikeTheNumbers) {
    const KeyShape shape{true, 6, 2};
    const double values[] = {-99.99, -12.5, -12, -2, -1.5, -1.25, -0.25, -0.01, 0, 0.01, 0.5, 3, 12, 99.5, 999.99};
    std::vector<std::string> keys;
    for (double v : values) keys.push_back(storedKey(Number::field(v, 6, 2), shape));
    // Each key must compare strictly above the one before, so byte order follows numeric order
    // across the sign change, and every key keeps the shape's width.
    for (size_t i = 1; i < keys.size(); ++i) EXPECT_LT(keys[i - 1], keys[i]) << values[i - 1] << " " << values[i];
    for (const auto& key : keys) EXPECT_EQ(key.size(), 6u);
}

}  // namespace
}  // namespace griv::table
