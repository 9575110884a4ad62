/*
 * Builds made-up tournament input from a TournamentShape: register names, then rounds of random
 * pairings, then games against names outside the register. One std::mt19937 seeded from the shape
 * makes every random choice in a fixed order, so the same shape gives the same input. Every name
 * goes through playerName, so names in the register and in the games match.
 */
#pragma once
// Tournaments made up for the tests and the benchmark: a register, and rounds of
// random pairings with random results already stored.

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "pairing/PairingData.h"
#include "platform/runtime/Text.h"

namespace griv::pairing::testing {

inline std::string playerName(std::string_view name) { return runtime::padded(name, 20); }

inline store::GameRecord game(std::string_view first, std::string_view second, double firstPoints,
                              double secondPoints) {
    return {playerName(first), playerName(second), firstPoints, secondPoints};
}

struct TournamentShape {
    int players = 10;
    int rounds = 3;
    int namesakes = 0;     // register entries that repeat an earlier name
    int unregistered = 0;  // stored games against a player not in the register
    unsigned seed = 1;
};

inline PairingInput generatedTournament(const TournamentShape& shape) {
    std::mt19937 random(shape.seed);
    PairingInput input;
    for (int i = 0; i < shape.players; ++i) {
        char text[32];
        // Five digits keep names distinct, and in numeric order as text, up to 99999 players.
        std::snprintf(text, sizeof text, "Giocatore %05d", i + 1);
        input.registerNames.push_back(playerName(text));
    }
    // Each namesake copies one random entry over another. When both picks land on the same entry
    // nothing changes, so there can be fewer duplicates than `namesakes`. The empty check keeps
    // the modulo off zero.
    for (int i = 0; i < shape.namesakes && !input.registerNames.empty(); ++i) {
        const std::size_t from = random() % input.registerNames.size();
        const std::size_t to = random() % input.registerNames.size();
        input.registerNames[to] = input.registerNames[from];
    }
    // The four outcomes are a win, a loss, a draw, and a game with no points for either side.
    const double outcomes[4][2] = {{1, 0}, {0, 1}, {0.5, 0.5}, {0, 0}};
    std::vector<std::string> order = input.registerNames;
    for (int round = 0; round < shape.rounds; ++round) {
        std::shuffle(order.begin(), order.end(), random);
        // Neighbours in the shuffled order meet. With an odd count the last player sits out that
        // round: 5 players give pairs 0-1 and 2-3.
        for (std::size_t b = 0; b + 1 < order.size(); b += 2) {
            const auto* outcome = outcomes[random() % 4];
            input.games.push_back({order[b], order[b + 1], outcome[0], outcome[1]});
        }
    }
    for (int i = 0; i < shape.unregistered && !input.registerNames.empty(); ++i) {
        const std::string& player = input.registerNames[random() % input.registerNames.size()];
        const auto* outcome = outcomes[random() % 4];
        store::GameRecord row{player, playerName("Cancellato " + std::to_string(i)), outcome[0], outcome[1]};
        // Half the time the unregistered name takes the first seat, and the points are swapped
        // with it.
        if (random() % 2) std::swap(row.firstPlayer, row.secondPlayer), std::swap(row.firstPoints, row.secondPoints);
        input.games.push_back(row);
    }
    return input;
}

}  // namespace griv::pairing::testing
