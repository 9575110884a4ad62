/*
 * Checks the kGivenNames table as data: its count, that its entries are distinct, the spread of
 * their lengths, which bytes they use, their order, and the first and last ten. Five entries end
 * in a byte above 0x7F. isSpecial finds them, and the tests pin their positions and their place in
 * the byte order.
 */
#include "players/GivenNames.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace griv::players {
namespace {

// Looks only at the last byte. The length counts start at 7, so no entry is empty.
bool isSpecial(std::string_view entry) { return static_cast<unsigned char>(entry.back()) > 0x7F; }

TEST(GivenNames, CountAndAllDifferent) {
    // The set holding as many entries as the table shows that no entry is repeated.
    const std::set<std::string_view> distinct(kGivenNames.begin(), kGivenNames.end());
    EXPECT_EQ(kGivenNames.size(), 5600u);
    EXPECT_EQ(distinct.size(), 5600u);
}

TEST(GivenNames, LengthCounts) {
    std::map<size_t, int> counts;
    for (std::string_view entry : kGivenNames) ++counts[entry.size()];
    const std::map<size_t, int> expected = {{7, 2228}, {8, 1733}, {9, 996}, {10, 433}, {11, 133},
                                            {12, 46},  {13, 18},  {14, 11}, {15, 2}};
    EXPECT_EQ(counts, expected);
}

TEST(GivenNames, LowerCaseLettersExceptTheFiveLastBytes) {
    for (std::string_view entry : kGivenNames) {
        // A special entry's last byte is left out of the letter check.
        const size_t letters = isSpecial(entry) ? entry.size() - 1 : entry.size();
        for (size_t i = 0; i < letters; ++i) ASSERT_TRUE(entry[i] >= 'a' && entry[i] <= 'z') << entry;
    }
}

TEST(GivenNames, TheFiveSpecialEntriesAtTheirPositions) {
    const std::map<size_t, std::string_view> expected = {
        {1929, "felicit\x87"}, {3209, "libert\x87"}, {3351, "macall\xCB"}, {3786, "niccol\xDA"}, {5279, "trinit\x87"}};
    std::map<size_t, std::string_view> found;
    for (size_t i = 0; i < kGivenNames.size(); ++i) {
        // Positions are stored counted from 1, as in the expected map.
        if (isSpecial(kGivenNames[i])) found[i + 1] = kGivenNames[i];
    }
    EXPECT_EQ(found, expected);
    // Each plain twin sits right after its special entry, one position later.
    EXPECT_EQ(kGivenNames[1930 - 1], "felicita");
    EXPECT_EQ(kGivenNames[3210 - 1], "liberta");
    EXPECT_EQ(kGivenNames[3785 - 1], "niccolo");
    const std::set<std::string_view> all(kGivenNames.begin(), kGivenNames.end());
    EXPECT_FALSE(all.count("macalle"));
    EXPECT_FALSE(all.count("trinita"));
}

// Entries ascend by bytes, except felicita and liberta. Each of them follows a special entry that
// sorts higher because of its high last byte, yet still sorts above the entry two places back.
TEST(GivenNames, ByteOrderWithTheTwoTwinsAfterTheirSpecialEntry) {
    for (size_t i = 1; i < kGivenNames.size(); ++i) {
        const std::string_view before = kGivenNames[i - 1], entry = kGivenNames[i];
        if (entry == "felicita" || entry == "liberta") {
            EXPECT_LT(entry, before) << i;
            EXPECT_LT(kGivenNames[i - 2], entry) << i;
        } else {
            ASSERT_LT(before, entry) << "position " << i + 1;
        }
    }
}

TEST(GivenNames, FirstAndLastTen) {
    const std::string_view first[] = {"abbondanza", "abbondanzia", "abbondanzio", "abbondazio", "abbondia",
                                      "abbondina",  "abbondio",    "abdenago",    "abelarda",   "abelardo"};
    const std::string_view last[] = {"zelmiro", "zenaide", "zenobia",  "zenobio",   "zerbina",
                                     "zerbino", "ziliante", "zolferino", "zoraide", "zoraido"};
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(kGivenNames[i], first[i]);
        // 5590 to 5599 are the last ten of the 5600 entries.
        EXPECT_EQ(kGivenNames[5590 + i], last[i]);
    }
}

}  // namespace
}  // namespace griv::players
