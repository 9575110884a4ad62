/*
 * Tests QualityNumber, which scores a candidate order against the loaded pairing data. The score
 * sums a repeat penalty, the seat imbalance and the points differences in the data's points unit.
 * The result shows as a whole or one-decimal number, and the bounded score stops early once it
 * reaches a bound.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "pairing/QualityNumber.h"
#include "support/GeneratedTournament.h"

namespace griv::pairing {
namespace {

using testing::game;
using testing::playerName;

struct QualityCase {
    const char* what;
    std::vector<std::string> players;
    std::vector<store::GameRecord> games;
    std::vector<std::string> order;  // the candidate order, by name
    const char* quality;             // trimmed number text: its kind shows
    std::int64_t units;              // what the bounded score sums, in the data's points unit
                                     // (tenths for results of one decimal)
};

// One-letter names "A", "B", and so on, for count players.
std::vector<std::string> letters(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(std::string(1, static_cast<char>('A' + i)));
    return names;
}

TEST(QualityNumber, AddsTheRepeatPenaltyTheSeatImbalanceAndThePointsDifferences) {
    // Consecutive entries of the order form boards in pairs, as the five-player case spells out. A
    // board already played adds the repeat penalty, and two repeated boards still add it only
    // once. A pair whose seats were reversed also counts as a repeat.
    const QualityCase cases[] = {
        {"empty register", {}, {}, {}, "0", 0},
        {"one player: his stored seat imbalance alone",
         {"A"}, {game("A", "X", 1, 0), game("A", "Y", 1, 0), game("Z", "A", 0, 1)}, {"A"}, "1", 10},
        {"first round, 10 players: one per seated player", letters(10), {}, letters(10), "10", 100},
        {"first round, 5 players: the one who sits out adds nothing", letters(5), {}, {"E", "D", "C", "B", "A"}, "4", 40},
        {"5 players: boards 1-3 and 2-4, entry 5 out", letters(5),
         {game("A", "B", 1, 0), game("C", "D", 0.5, 0.5)}, {"A", "B", "C", "D", "E"}, "5.0", 50},
        {"one repeated board", letters(4), {game("A", "C", 1, 0)}, {"A", "B", "C", "D"}, "1000007.0", 10000070},
        {"two repeated boards: the penalty once", letters(4), {game("A", "C", 1, 0), game("B", "D", 1, 0)},
         {"A", "B", "C", "D"}, "1000010.0", 10000100},
        {"a pair played with the seats reversed repeats", letters(4), {game("C", "A", 1, 0)},
         {"A", "B", "C", "D"}, "1000003.0", 10000030},
        {"a game without result: played, seats, no points", letters(4), {game("A", "B", 0, 0)},
         {"A", "C", "B", "D"}, "1000006.0", 10000060},
        {"halves give a half", letters(5), {game("A", "B", 0.5, 0.5), game("C", "D", 1, 0)},
         {"C", "B", "E", "D", "A"}, "7.5", 75},
        {"only the one who sits out has games: still whole", letters(3), {game("C", "X", 1, 0)},
         {"A", "B", "C"}, "3", 30},
        {"results of two decimals (a table from another program) count exactly, with their decimals", letters(2),
         {game("A", "B", 0.25, 0.5)}, {"A", "B"}, "1000004.25", 100000425},
    };
    for (const QualityCase& c : cases) {
        PairingInput input;
        for (const std::string& p : c.players) input.registerNames.push_back(playerName(p));
        input.games = c.games;
        const PairingData data = loadPairingData(input);
        std::vector<PlayerId> order;
        for (const std::string& p : c.order) {
            const auto place = std::find(data.names.begin(), data.names.end(), playerName(p));
            order.push_back(static_cast<PlayerId>(place - data.names.begin()));
        }
        // quality() and score() with startingBest() must agree on units, because startingBest()
        // sets a bound the full score never reaches.
        const QualityNumber rules(data);
        const Quality quality = rules.quality(order.data());
        EXPECT_EQ(runtime::trimmedNumberText(quality.number()), c.quality) << c.what;
        EXPECT_EQ(quality.units, c.units) << c.what;
        EXPECT_EQ(rules.score(order.data(), rules.startingBest()), c.units) << c.what;
    }
}

// Shuffled orders of a generated 40-player tournament, drawn from a fixed seed, so every run
// checks the same 200 orders.
TEST(QualityNumber, StopsCountingOnlyOnceTheBoundIsReached) {
    const PairingInput input = testing::generatedTournament({.players = 40, .rounds = 4, .seed = 9});
    const PairingData data = loadPairingData(input);
    const QualityNumber rules(data);
    std::vector<PlayerId> order = data.registerOrder;
    std::mt19937 random(5);
    for (int i = 0; i < 200; ++i) {
        std::shuffle(order.begin(), order.end(), random);
        const std::int64_t full = rules.score(order.data(), rules.startingBest());
        // The bounds sit just above, at and below the full score, and well below it, down to 0.
        for (std::int64_t bound : {full + 1, full, full - 1, full / 2, std::int64_t{0}}) {
            const std::int64_t cut = rules.score(order.data(), bound);
            // Under the bound, the score is the full sum. At or above it, counting may stop, but
            // only once the partial sum has reached the bound.
            if (full < bound) {
                ASSERT_EQ(cut, full);
            } else {
                ASSERT_GE(cut, bound);
            }
        }
    }
}

TEST(QualityNumber, IsWholeOrOneDecimalAndShowsWithItsKind) {
    // 120 units in tenths is 12: shown as "12" for the whole kind and "12.0" for the one-decimal
    // kind.
    EXPECT_EQ(runtime::trimmedNumberText(Quality{120, false}.number()), "12");
    EXPECT_EQ(runtime::trimmedNumberText(Quality{120, true}.number()), "12.0");
    EXPECT_EQ(runtime::trimmedNumberText(Quality{10'000'120, false}.number()), "1000012");
    // The repeat test holds at exactly the penalty in tenths and fails 5 units below it.
    EXPECT_TRUE((Quality{kRepeatPenaltyPoints * 10, false}.hasRepeat()));
    EXPECT_FALSE((Quality{kRepeatPenaltyPoints * 10 - 5, true}.hasRepeat()));
}

}  // namespace
}  // namespace griv::pairing
