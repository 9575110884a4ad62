/*
 * Checks computeStandings, which turns a register of 20-character names and a list of GameRecords
 * into one StandingsRow per register entry. Each row holds the points, the Buchholz and whether a
 * Buchholz was written. Hand-worked edge cases run through both it and the step-by-step reference.
 * A stable sort shows the standings order the rows imply. 300 seeded random tournaments compare it
 * with the reference table, both as field texts and as exact doubles. Names match whole and
 * exactly, so every name in these tests is padded with blanks to 20 characters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/Number.h"
#include "reference/StandingsStepByStep.h"
#include "standings/StandingsComputation.h"

namespace griv::standings {
namespace {

// Pads to the 20-character name field, since names are compared as stored, trailing blanks
// included; a longer text is cut to 20.
std::string name(std::string_view text) {
    std::string padded(text);
    padded.resize(20, ' ');
    return padded;
}

GameRecord game(std::string_view first, std::string_view second, double firstScore, double secondScore) {
    return {name(first), name(second), firstScore, secondScore};
}

// One expected row; buchholzWritten false means the Buchholz field stays blank, as for a player
// with no games.
struct Expected {
    const char* name;
    double points;
    double buchholz;
    bool buchholzWritten;
};

// Compares row by row with exact equality, doubles included, since totals are stored to 2
// decimals.
void expectRows(const std::vector<StandingsRow>& rows, const std::vector<Expected>& expected, const char* what) {
    ASSERT_EQ(rows.size(), expected.size()) << what;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, name(expected[i].name)) << what << ", record " << i + 1;
        EXPECT_EQ(rows[i].points, expected[i].points) << what << ", record " << i + 1;
        EXPECT_EQ(rows[i].buchholz, expected[i].buchholz) << what << ", record " << i + 1;
        EXPECT_EQ(rows[i].buchholzWritten, expected[i].buchholzWritten) << what << ", record " << i + 1;
    }
}

struct EdgeCase {
    const char* what;
    std::vector<std::string> names;
    std::vector<GameRecord> games;
    std::vector<Expected> expected;
};

TEST(StandingsComputation, EdgeCases) {
    // In the worked example A beat B and lost to C, so has 1 point; A's Buchholz is B's 0 plus C's
    // 1.5 = 1.5, and B's is A's 1 plus D's 1.5 = 2.5. In the unregistered-opponent case A has 1 +
    // 0.5 points and a Buchholz of 0 for the unregistered name plus B's 0.5.
    const EdgeCase cases[] = {
        {"the worked example",
         {name("A"), name("B"), name("C"), name("D")},
         {game("A", "B", 1, 0), game("C", "D", 0.5, 0.5), game("C", "A", 1, 0), game("D", "B", 1, 0)},
         {{"A", 1, 1.5, true}, {"B", 0, 2.5, true}, {"C", 1.5, 2.5, true}, {"D", 1.5, 1.5, true}}},
        {"an empty register", {}, {game("A", "B", 1, 0)}, {}},
        {"no stored games", {name("A"), name("B")}, {}, {{"A", 0, 0, false}, {"B", 0, 0, false}}},
        {"a game without a result adds 0 points but the opponent's total",
         {name("A"), name("B"), name("C")},
         {game("A", "B", 0, 0), game("C", "A", 0, 1), game("B", "C", 0.5, 0.5)},
         {{"A", 1, 1.0, true}, {"B", 0.5, 1.5, true}, {"C", 0.5, 1.5, true}}},
        {"a pair played twice counts twice",
         {name("A"), name("B")},
         {game("A", "B", 1, 0), game("B", "A", 0.5, 0.5)},
         {{"A", 1.5, 1.0, true}, {"B", 0.5, 3.0, true}}},
        {"equal points and Buchholz",
         {name("A"), name("B"), name("C"), name("D")},
         {game("A", "C", 1, 0), game("B", "D", 1, 0)},
         {{"A", 1, 0, true}, {"B", 1, 0, true}, {"C", 0, 1, true}, {"D", 0, 1, true}}},
        {"an opponent missing from the register: the result counts, the Buchholz adds 0",
         {name("A"), name("B")},
         {game("A", "Ghost", 1, 0), game("Ghost", "B", 1, 0), game("A", "B", 0.5, 0.5), game("Ghost", "Ghost", 1, 1)},
         {{"A", 1.5, 0.5, true}, {"B", 0.5, 1.5, true}}},
        {"namesakes: both records take every game of the name",
         {name("A"), name("B"), name("A")},
         {game("A", "B", 1, 0), game("B", "A", 0.5, 0.5)},
         {{"A", 1.5, 1.0, true}, {"B", 0.5, 3.0, true}, {"A", 1.5, 1.0, true}}},
        {"names compare exactly: case and blanks count",
         {name("Anna"), name("anna"), name(" Anna")},
         {game("Anna", "anna", 1, 0), game(" Anna", "ANNA", 0, 1)},
         {{"Anna", 1, 0, true}, {"anna", 0, 1, true}, {" Anna", 0, 0, true}}},
        {"a player without games keeps a blank Buchholz",
         {name("A"), name("B"), name("C")},
         {game("A", "B", 1, 0)},
         {{"A", 1, 0, true}, {"B", 0, 1, true}, {"C", 0, 0, false}}},
        {"totals are stored to 2 decimals and the Buchholz rounds at every addition",
         {name("A"), name("B"), name("C")},
         {game("A", "B", 0.1, 0.1), game("A", "B", 0.2, 0.2), game("C", "A", 0.3, 0.3), game("C", "B", 0.3, 0.4)},
         {{"A", 0.6, 2.0, true}, {"B", 0.7, 1.8, true}, {"C", 0.6, 1.3, true}}},
    };
    // In the rounding case A's points add 0.1 + 0.2 + 0.3 to 0.6, and its Buchholz is B's 0.7
    // twice plus C's 0.6, giving 2.0; each case must give the same rows from both implementations.
    for (const EdgeCase& c : cases) {
        expectRows(computeStandings(c.names, c.games), c.expected, c.what);
        expectRows(reference::computeStandingsStepByStep(c.names, c.games), c.expected, c.what);
    }
}

TEST(StandingsComputation, WorkedExampleInStandingsOrder) {
    const std::vector<std::string> names = {name("A"), name("B"), name("C"), name("D")};
    const std::vector<GameRecord> games = {game("A", "B", 1, 0), game("C", "D", 0.5, 0.5), game("C", "A", 1, 0),
                                           game("D", "B", 1, 0)};
    const std::vector<StandingsRow> rows = computeStandings(names, games);
    // The order of the standings key: points, then Buchholz, descending; ties in record order.
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // The sort runs on indexes and is stable, so the 1.5-point tie is broken by Buchholz (C's 2.5
    // over D's 1.5), and a full tie keeps register order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (rows[a].points != rows[b].points) return rows[a].points > rows[b].points;
        return rows[a].buchholz > rows[b].buchholz;
    });
    std::string shown;
    for (size_t i : order) {
        // Each line is the name's first character followed by the two totals as 10-wide fields
        // with 2 decimals.
        shown += rows[i].name.substr(0, 1) + runtime::numberText(rows[i].points, 10, 2) +
                 runtime::numberText(rows[i].buchholz, 10, 2) + "\n";
    }
    EXPECT_EQ(shown,
              "C      1.50      2.50\n"
              "D      1.50      1.50\n"
              "A      1.00      1.50\n"
              "B      0.00      2.50\n");
}

// A random tournament: namesakes, unregistered opponents, players without games,
// games without results, pairs played again, odd scores that raw editing can store.
struct Tournament {
    std::vector<std::string> names;
    std::vector<GameRecord> games;
};

// Every choice comes from `random`, so a fixed seed repeats the same tournament; below(n) gives 0
// to n - 1.
Tournament randomTournament(std::mt19937& random) {
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    Tournament t;
    // Gives 0 to 39 players, so an empty register is possible.
    const int players = below(40);
    for (int i = 0; i < players; ++i) {
        // About one entry in ten after the first copies an earlier name, making a namesake.
        if (i > 0 && below(10) == 0) {
            t.names.push_back(t.names[static_cast<size_t>(below(i))]);  // a namesake
        } else {
            t.names.push_back(name("Giocatore " + std::to_string(i)));
        }
    }
    auto someone = [&]() -> std::string {
        // One pick in twelve, and every pick when the register is empty, is an unregistered name
        // from a pool of three.
        if (t.names.empty() || below(12) == 0) return name("Esterno " + std::to_string(below(3)));
        // Players in the upper quarter never play.
        return t.names[static_cast<size_t>(below(std::max(1, static_cast<int>(t.names.size()) * 3 / 4)))];
    };
    // Gives 0 to 199 games.
    const int games = below(200);
    for (int g = 0; g < games; ++g) {
        GameRecord record;
        if (!t.games.empty() && below(8) == 0) {
            // Copies a stored game with the players swapped; its scores are then chosen again
            // below.
            record = t.games[static_cast<size_t>(below(static_cast<int>(t.games.size())))];  // played again
            std::swap(record.firstPlayer, record.secondPlayer);
        } else {
            record.firstPlayer = someone();
            record.secondPlayer = someone();
        }
        switch (below(6)) {
            case 0: record.firstPoints = 1, record.secondPoints = 0; break;
            case 1: record.firstPoints = 0, record.secondPoints = 1; break;
            case 2: record.firstPoints = 0.5, record.secondPoints = 0.5; break;
            case 3: record.firstPoints = 0, record.secondPoints = 0; break;  // no result yet
            // Two of the six outcomes store a free score: below(1090) / 10 - 9.9 runs from -9.9 to
            // 99.0 in steps of 0.1.
            default:
                record.firstPoints = below(1090) / 10.0 - 9.9;  // any value of a field of 4 with 1 decimal
                record.secondPoints = below(1090) / 10.0 - 9.9;
        }
        t.games.push_back(record);
    }
    return t;
}

TEST(StandingsComputation, SameAsTheStepByStepReferenceOnRandomTournaments) {
    // A fixed seed makes the 300 tournaments the same on every run.
    std::mt19937 random(20260115);
    for (int run = 0; run < 300; ++run) {
        const Tournament t = randomTournament(random);
        const std::vector<StandingsRow> fast = computeStandings(t.names, t.games);
        // The reference builds the table records, keeping each numeric field's text and its read()
        // value.
        const std::vector<reference::StandingsRecord> table = reference::standingsTable(t.names, t.games);
        ASSERT_EQ(fast.size(), table.size()) << "run " << run;
        for (size_t k = 0; k < fast.size(); ++k) {
            // The field texts, as the table file would hold them.
            ASSERT_EQ(fast[k].name, table[k].giocat) << "run " << run << ", record " << k + 1;
            ASSERT_EQ(runtime::numberText(fast[k].points, 10, 2), table[k].totpunti.text) << "run " << run << ", record " << k + 1;
            // A Buchholz never written is 10 blanks in the table, so the fast row is turned into
            // that text when buchholzWritten is false.
            const std::string buchholzText =
                fast[k].buchholzWritten ? runtime::numberText(fast[k].buchholz, 10, 2) : std::string(10, ' ');
            ASSERT_EQ(buchholzText, table[k].buchholz.text) << "run " << run << ", record " << k + 1;
            // And the values to the last bit.
            ASSERT_EQ(fast[k].points, table[k].totpunti.read()) << "run " << run << ", record " << k + 1;
            ASSERT_EQ(fast[k].buchholz, table[k].buchholz.read()) << "run " << run << ", record " << k + 1;
        }
    }
}

}  // namespace
}  // namespace griv::standings
