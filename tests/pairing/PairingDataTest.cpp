/*
 * Tests loadPairingData, which turns register names and stored game records into per-player data.
 * That data covers points totals, first and second seat counts, the played-pairs table, shared
 * entries for equal names, and the progress callback. It also checks that games with unregistered
 * players count only for the registered side, and that foreign decimals set the points unit while
 * totals stay clamped.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "pairing/PairingData.h"
#include "support/GeneratedTournament.h"

namespace griv::pairing {
namespace {

using testing::game;
using testing::playerName;

// Builds a PairingInput whose register names pass through playerName, with the games taken over by
// move.
PairingInput input(std::vector<std::string> names, std::vector<store::GameRecord> games) {
    PairingInput in;
    for (const std::string& n : names) in.registerNames.push_back(playerName(n));
    in.games = std::move(games);
    return in;
}

TEST(PairingData, ReportsTheProgressForEveryPlayerButTheLast) {
    // The callback receives (i, n) for i from 1 to n - 1, so 0 or 1 players report nothing, and 4
    // players report (1,4), (2,4) and (3,4).
    const std::pair<int, std::vector<std::pair<int, int>>> cases[] = {
        {0, {}}, {1, {}}, {2, {{1, 2}}}, {4, {{1, 4}, {2, 4}, {3, 4}}}};
    for (const auto& [players, expected] : cases) {
        std::vector<std::pair<int, int>> seen;
        PairingInput in;
        for (int i = 0; i < players; ++i) in.registerNames.push_back(playerName("P" + std::to_string(i)));
        loadPairingData(in, [&](int i, int n) { seen.emplace_back(i, n); });
        EXPECT_EQ(seen, expected) << players << " players";
    }
}

// Anna scores 1 + 0.5 = 1.5, Bruno 0 + 0 = 0.0 and Carla 0.5 + 0 = 0.5, while Dario, with no
// games, shows a whole "0". Each of the first three was first once and second once.
TEST(PairingData, CountsPointsSeatsAndPairsByName) {
    const PairingData data = loadPairingData(input({"Anna", "Bruno", "Carla", "Dario"},
                                                   {game("Anna", "Bruno", 1, 0), game("Carla", "Anna", 0.5, 0.5),
                                                    game("Bruno", "Carla", 0, 0)}));
    ASSERT_EQ(data.names.size(), 4u);
    struct Expected {
        PlayerId id;
        const char* points;
        int first, second;
    };
    const Expected cases[] = {{0, "1.5", 1, 1}, {1, "0.0", 1, 1}, {2, "0.5", 1, 1}, {3, "0", 0, 0}};
    for (const Expected& c : cases) {
        EXPECT_EQ(runtime::trimmedNumberText(data.pointsTotal(c.id)), c.points) << data.names[c.id];
        EXPECT_EQ(data.storedFirst[c.id], c.first) << data.names[c.id];
        EXPECT_EQ(data.storedSecond[c.id], c.second) << data.names[c.id];
    }
    EXPECT_TRUE(data.played.played(0, 1) && data.played.played(1, 0));
    EXPECT_TRUE(data.played.played(0, 2) && data.played.played(2, 0));
    // The 0-0 game between Bruno and Carla still counts as played.
    EXPECT_TRUE(data.played.played(1, 2));
    EXPECT_FALSE(data.played.played(0, 3) || data.played.played(3, 0) || data.played.played(3, 3));
    EXPECT_FALSE(data.namesakes);
}

// Both "Anna" entries map to id 0, while registerOrder keeps both register places. entries counts
// 2 places for Anna and 1 for Bruno. Her two games count once each: 1 + 1 = 2.0, one as first and
// one as second.
TEST(PairingData, EqualNamesShareOneEntry) {
    const PairingData data =
        loadPairingData(input({"Anna", "Bruno", "Anna"}, {game("Anna", "Bruno", 1, 0), game("Bruno", "Anna", 0, 1)}));
    EXPECT_TRUE(data.namesakes);
    EXPECT_EQ(data.registerOrder, (std::vector<PlayerId>{0, 1, 0}));
    EXPECT_EQ(data.entries, (std::vector<std::uint32_t>{2, 1}));
    EXPECT_EQ(runtime::trimmedNumberText(data.pointsTotal(0)), "2.0");
    EXPECT_EQ(data.storedFirst[0], 1);
    EXPECT_EQ(data.storedSecond[0], 1);
}

// Names are compared exactly, so "Anna", "anna" and " Anna" get three ids.
TEST(PairingData, NamesDifferingOnlyInBlanksOrCaseAreDifferentPlayers) {
    PairingInput in;
    in.registerNames = {playerName("Anna"), playerName("anna"), playerName(" Anna")};
    in.games = {{playerName("Anna"), playerName("anna"), 1, 0}};
    const PairingData data = loadPairingData(in);
    EXPECT_EQ(data.names.size(), 3u);
    EXPECT_TRUE(data.played.played(0, 1));
    EXPECT_FALSE(data.played.played(0, 2));
}

// Anna keeps 1 + 0.5 against Zeno, and Yuri vs Zeno counts for nobody. unregisteredNames counts
// occurrences: Zeno twice, plus Yuri and Zeno in the third game, makes 4.
TEST(PairingData, AGameWithAnUnregisteredPlayerCountsForTheRegisteredOne) {
    const PairingData data = loadPairingData(
        input({"Anna", "Bruno"}, {game("Anna", "Zeno", 1, 0), game("Zeno", "Anna", 0.5, 0.5), game("Yuri", "Zeno", 1, 0)}));
    EXPECT_EQ(runtime::trimmedNumberText(data.pointsTotal(0)), "1.5");
    EXPECT_EQ(data.storedFirst[0], 1);
    EXPECT_EQ(data.storedSecond[0], 1);
    EXPECT_EQ(runtime::trimmedNumberText(data.pointsTotal(1)), "0");
    EXPECT_EQ(data.unregisteredNames, 4u);
    EXPECT_FALSE(data.played.played(0, 1));
}

// Results of a table from another program: the unit follows the decimals they spell,
// and a total stays within a million points either way, so no sum can overflow.
TEST(PairingData, CountsForeignResultsExactlyAndWithinBounds) {
    const PairingData twoDecimals = loadPairingData(
        input({"Anna", "Bruno"}, {game("Anna", "Bruno", 0.25, 0.75), game("Bruno", "Anna", 0.5, 0.25)}));
    // Results such as 0.25 set the unit to hundredths. Anna has 0.25 + 0.25 = 0.50, and with
    // Bruno's 0.75 + 0.5 the two totals make 1.75.
    EXPECT_EQ(twoDecimals.pointsUnit, 100);
    EXPECT_EQ(runtime::trimmedNumberText(twoDecimals.pointsTotal(0)), "0.50");
    EXPECT_EQ(runtime::trimmedNumberText(twoDecimals.pointsTotals(0, 1)), "1.75");

    const PairingData huge = loadPairingData(
        input({"Anna", "Bruno"}, {game("Anna", "Bruno", 9e17, -9e17), game("Anna", "Bruno", 9e17, -9e17)}));
    EXPECT_EQ(huge.pointsTotal(0).value, static_cast<double>(kMostPoints));
    EXPECT_EQ(huge.pointsTotal(1).value, -static_cast<double>(kMostPoints));
}

// 1,000 players over 5 rounds is 500 boards a round, so 2,500 games, each counted once among the
// first-seat counts.
TEST(PairingData, LoadsALargeTournament) {
    const PairingInput in = testing::generatedTournament({.players = 1000, .rounds = 5, .seed = 3});
    const PairingData data = loadPairingData(in);
    ASSERT_EQ(data.names.size(), 1000u);
    std::int64_t games = 0;
    for (PlayerId id = 0; id < 1000; ++id) games += data.storedFirst[id];
    EXPECT_EQ(games, 2500);
    for (const store::GameRecord& g : in.games) {
        // The number after the 10-character "Giocatore " prefix, minus 1, gives the id, because
        // the generated register is in number order.
        const auto a = static_cast<PlayerId>(std::stoi(g.firstPlayer.substr(10)) - 1);
        const auto b = static_cast<PlayerId>(std::stoi(g.secondPlayer.substr(10)) - 1);
        ASSERT_TRUE(data.played.played(a, b) && data.played.played(b, a));
    }
}

}  // namespace
}  // namespace griv::pairing
