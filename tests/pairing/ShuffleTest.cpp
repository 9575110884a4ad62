/*
 * Tests FMESCOLA, which returns a shuffled copy of a text list by exchanging each position j in
 * turn with position r, the draw's remainder by the list length, against scripted draws. It then
 * checks that exchangeShuffle on ids draws and moves exactly like it, that every ShuffleGenerator
 * starts from one fixed state and spreads its remainders evenly, and that Remainder matches the %
 * operator. The scripted generator's draw count proves one draw per position.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pairing/Shuffle.h"
#include "platform/runtime/Remainder.h"
#include "platform/runtime/ShuffleGenerator.h"

namespace griv::pairing {
namespace {

// Hands out the scripted values in turn and counts the draws.
struct ScriptedGenerator {
    std::vector<std::uint32_t> values;
    std::size_t drawn = 0;
    // values.at throws on a draw past the script, so an extra draw fails the test.
    std::uint32_t next() { return values.at(drawn++); }
};

struct ShuffleCase {
    const char* what;
    std::vector<std::string> list;
    std::vector<std::uint32_t> draws;
    std::vector<std::string> expected;
};

TEST(Shuffle, ExchangesEachPositionWithTheDrawnRemainderOfAllPositions) {
    // Worked example: A B C D with remainders 2, 0, 3, 3 goes to C B A D, then B C A D, then B C D
    // A, and the last exchange of D with itself changes nothing.
    const ShuffleCase cases[] = {
        {"worked example, r = 2, 0, 3, 3", {"A", "B", "C", "D"}, {2, 0, 3, 3}, {"B", "C", "D", "A"}},
        {"the same remainders from larger values", {"A", "B", "C", "D"}, {6, 4, 4000000003u, 7}, {"B", "C", "D", "A"}},
        {"the partner may lie behind j (not Fisher-Yates)", {"A", "B", "C"}, {0, 0, 0}, {"C", "A", "B"}},
        {"r = j changes nothing", {"A", "B", "C"}, {0, 1, 2}, {"A", "B", "C"}},
        {"one text, r is always 0", {"A"}, {12345}, {"A"}},
        {"equal texts both come back", {"X", "X", "Y"}, {2, 0, 0}, {"X", "Y", "X"}},
        {"trailing blanks kept", {"A   ", "B  "}, {1, 1}, {"B  ", "A   "}},
        {"empty list", {}, {}, {}},
    };
    for (const ShuffleCase& c : cases) {
        ScriptedGenerator generator{c.draws};
        // A const copy: the shuffle must return a new list and leave this one as it was.
        const std::vector<std::string> argument = c.list;
        EXPECT_EQ(FMESCOLA(argument, generator), c.expected) << c.what;
        EXPECT_EQ(generator.drawn, c.list.size()) << c.what << ": one draw per position";
        EXPECT_EQ(argument, c.list) << c.what << ": the argument stays as it was";
    }
}

TEST(Shuffle, AnEmptyListLeavesTheNextCallItsDraws) {
    runtime::ShuffleGenerator withEmptyCall, without;
    // No positions, no draws: the generator keeps its state for the next call.
    EXPECT_TRUE(FMESCOLA({}, withEmptyCall).empty());
    const std::vector<std::string> list = {"A", "B", "C", "D", "E"};
    EXPECT_EQ(FMESCOLA(list, withEmptyCall), FMESCOLA(list, without));
}

TEST(Shuffle, TheIdExchangeDrawsLikeTheTextShuffle) {
    runtime::ShuffleGenerator forTexts, forIds;
    const std::vector<std::string> list = {"A", "B", "C", "D", "E", "F", "G"};
    for (int round = 0; round < 50; ++round) {
        std::vector<std::uint32_t> ids = {0, 1, 2, 3, 4, 5, 6};
        // Ids 0 to 6 shuffled with the same draws must pick out the order the text shuffle gave,
        // round after round.
        exchangeShuffle(ids.data(), 7, forIds, runtime::Remainder(7));
        const std::vector<std::string> texts = FMESCOLA(list, forTexts);
        for (std::size_t i = 0; i < ids.size(); ++i) ASSERT_EQ(texts[i], list[ids[i]]);
    }
}

TEST(ShuffleGenerator, StartsFromTheSameFixedStateEveryTime) {
    runtime::ShuffleGenerator first, second;
    std::vector<std::uint32_t> a, b;
    for (int i = 0; i < 1000; ++i) a.push_back(first.next()), b.push_back(second.next());
    EXPECT_EQ(a, b);
    // The start of the sequence itself: a change of the state or the algorithm
    // would change every tournament's candidate rounds.
    EXPECT_EQ(std::vector<std::uint32_t>(a.begin(), a.begin() + 3), (std::vector<std::uint32_t>{2339946442u, 2661782259u, 4145192724u}));
}

TEST(ShuffleGenerator, SpreadsItsRemaindersEvenly) {
    runtime::ShuffleGenerator generator;
    const runtime::Remainder bySeven(7);
    int counts[7] = {};
    // 70,000 remainders by 7: each count should land within 400 of 10,000.
    for (int i = 0; i < 70000; ++i) ++counts[bySeven.of(generator.next())];
    for (int count : counts) EXPECT_NEAR(count, 10000, 400);
}

TEST(Remainder, EqualsTheDivisionRemainder) {
    const std::uint32_t divisors[] = {1, 2, 3, 5, 7, 10, 20, 100, 641, 1000, 5600, 65535, 65536, 1u << 31,
                                      4294967291u, 4294967295u};
    runtime::ShuffleGenerator values;
    for (std::uint32_t d : divisors) {
        const runtime::Remainder remainder(d);
        // Edge values around the divisor and the top of the range; for large divisors d + 1 and 2
        // * d - 1 wrap round in 32 bits and are still valid inputs.
        for (std::uint32_t v : {0u, 1u, d - 1, d, d + 1, 2 * d - 1, 4294967295u, 4294967294u}) {
            ASSERT_EQ(remainder.of(v), v % d) << v << " mod " << d;
        }
        for (int i = 0; i < 20000; ++i) {
            const std::uint32_t v = values.next();
            ASSERT_EQ(remainder.of(v), v % d) << v << " mod " << d;
        }
    }
}

}  // namespace
}  // namespace griv::pairing
