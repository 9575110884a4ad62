// The standings computation at the register's full size: 5,600 players, ten rounds
// of 2,800 boards (28,000 games), beside the step-by-step reference (players times
// games).

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "reference/StandingsStepByStep.h"
#include "standings/StandingsComputation.h"

namespace {

using griv::standings::GameRecord;

struct Tournament {
    std::vector<std::string> names;
    std::vector<GameRecord> games;
};

// `players` registered players and `rounds` rounds in which everyone plays once.
Tournament tournament(int players, int rounds) {
    // The fixed seed makes the shuffles and results the same on every run.
    std::mt19937 random(5600);
    Tournament t;
    for (int i = 0; i < players; ++i) {
        std::string name = "Giocatore " + std::to_string(i);
        // Names are padded with spaces to 20 characters.
        name.resize(20, ' ');
        t.names.push_back(name);
    }
    std::vector<int> order(static_cast<size_t>(players));
    for (int i = 0; i < players; ++i) order[static_cast<size_t>(i)] = i;
    const double results[][2] = {{1, 0}, {0, 1}, {0.5, 0.5}};
    for (int round = 0; round < rounds; ++round) {
        std::shuffle(order.begin(), order.end(), random);
        // Consecutive shuffled players are paired, and with an odd count the last one sits out;
        // 5,600 players give 2,800 games per round and 28,000 over ten rounds.
        for (size_t board = 0; board + 1 < order.size(); board += 2) {
            // random() % 3 picks one of the rows: a win, a loss or a draw for the first player.
            const auto& result = results[random() % 3];
            t.games.push_back({t.names[static_cast<size_t>(order[board])], t.names[static_cast<size_t>(order[board + 1])],
                               result[0], result[1]});
        }
    }
    return t;
}

void BM_StandingsFast(benchmark::State& state) {
    // The tournament is built before the loop, so only the standings computation is timed.
    const Tournament t = tournament(static_cast<int>(state.range(0)), 10);
    for (auto _ : state) benchmark::DoNotOptimize(griv::standings::computeStandings(t.names, t.games));
    state.counters["players"] = static_cast<double>(t.names.size());
    state.counters["games"] = static_cast<double>(t.games.size());
}
BENCHMARK(BM_StandingsFast)->Arg(560)->Arg(5600)->Unit(benchmark::kMillisecond);

void BM_StandingsStepByStepReference(benchmark::State& state) {
    const Tournament t = tournament(static_cast<int>(state.range(0)), 10);
    for (auto _ : state) {
        benchmark::DoNotOptimize(griv::standings::reference::computeStandingsStepByStep(t.names, t.games));
    }
    state.counters["players"] = static_cast<double>(t.names.size());
    state.counters["games"] = static_cast<double>(t.games.size());
}
// Iterations(1) runs the reference only once, since it compares every player with every game.
BENCHMARK(BM_StandingsStepByStepReference)->Arg(560)->Arg(5600)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
