// FCLASSIFICA against the reference standings through the table engine on
// generated tournaments: the same classifica.dbf and classifica.txt, byte for byte.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/keyboard/KeyCodes.h"
#include "reference/StandingsThroughTables.h"
#include "standings/StandingsOperations.h"
#include "support/Session.h"
#include "support/TournamentTables.h"

namespace griv::standings {
namespace {

// The register and the games to store for one generated tournament.
struct Generated {
    std::vector<std::string> names;
    std::vector<testing::StoredGame> games;
};

// A register with namesakes, names that differ only in case and players who never
// play, and rounds that also pair unregistered names, repeat pairs, and leave some games without a result.
Generated generate(unsigned seed) {
    // Seeded on each call, so a seed gives the same tournament every time.
    std::mt19937 random(seed);
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    Generated t;
    // Gives 4 to 23 numbered players, then a name that differs from the first only in case, then
    // namesakes copied from the numbered players.
    const int players = 4 + below(20);
    for (int i = 0; i < players; ++i) t.names.push_back(testing::playerName("Giocatore " + std::to_string(i)));
    t.names.push_back(testing::playerName("giocatore 0"));
    for (int i = 0; i < 1 + below(3); ++i) t.names.push_back(t.names[static_cast<size_t>(below(players))]);
    // Shuffling mixes the namesakes and the case variant into the register order.
    std::shuffle(t.names.begin(), t.names.end(), random);

    // Seats hold the players who sit at boards; the copy is made before the absentees are added,
    // so they never play.
    std::vector<std::string> seats = t.names;
    // Registered players who never play keep a blank Buchholz.
    for (int i = 0; i < below(3); ++i) {
        t.names.insert(t.names.begin() + below(static_cast<int>(t.names.size())),
                       testing::playerName("Assente " + std::to_string(i)));
    }
    // Guests join the seats but not the register, which gives unregistered opponents.
    for (int i = 0; i < 1 + below(3); ++i) seats.push_back(testing::playerName("Ospite " + std::to_string(i)));
    const double results[][2] = {{1, 0}, {0, 1}, {0.5, 0.5}, {0, 0}};
    const int rounds = 1 + below(9);
    // Each round reshuffles the seats and pairs them two by two; with an odd count the last seat
    // gets no board.
    for (int round = 1; round <= rounds; ++round) {
        std::shuffle(seats.begin(), seats.end(), random);
        for (size_t board = 0; board + 1 < seats.size(); board += 2) {
            // One board in six gets a game with no result.
            if (below(6) == 0) {
                t.games.push_back(testing::unplayedGame(seats[board], seats[board + 1], round));
                continue;
            }
            const auto& r = results[below(4)];
            t.games.push_back(testing::storedGame(seats[board], seats[board + 1], r[0], r[1], round));
            // One played game in ten is stored again with sides and scores swapped, a repeated
            // pair in the same round.
            if (below(10) == 0) t.games.push_back(testing::storedGame(seats[board + 1], seats[board], r[1], r[0], round));
        }
    }
    return t;
}

TEST(StandingsEquivalence, FastAndReferenceWriteTheSameFiles) {
    // Each seed writes the tournament and lets the reference produce classifica.dbf,
    // classifica.txt and temp.ntx; FCLASSIFICA then runs over the same tables, and the three files
    // are compared.
    for (unsigned seed = 1; seed <= 25; ++seed) {
        const Generated t = generate(seed);
        testing::Session session;
        testing::writeTournament(session.context, t.names, t.games);

        reference::standingsThroughTables(session.context);
        const std::string referenceTable = testing::readFile("classifica.dbf");
        const std::string referenceReport = testing::readFile("classifica.txt");
        const std::string referenceIndex = testing::readFile("temp.ntx");

        // Esc leaves the standings view and Enter answers the done notice.
        session.backend.keys({key::Esc, key::Enter});
        FCLASSIFICA(session.context);
        ASSERT_TRUE(session.backend.scriptDone());
        EXPECT_EQ(testing::readFile("classifica.dbf"), referenceTable) << "seed " << seed;
        EXPECT_EQ(testing::readFile("classifica.txt"), referenceReport) << "seed " << seed;
        EXPECT_EQ(testing::readFile("temp.ntx"), referenceIndex) << "seed " << seed;
        // The table holds a 130-byte header, 41 bytes per register entry and one end byte, so 10
        // players give 541 bytes.
        EXPECT_EQ(referenceTable.size(), 130 + 41 * t.names.size() + 1);
    }
}

}  // namespace
}  // namespace griv::standings
