// FCLASSIFICA from its start to the written report, the standings view ended by
// a scripted Esc on the virtual console, for 5,600 players and ten rounds of
// 2,800 boards (28,000 games); beside it the reference standings through the table
// engine (players times games) on the same tables.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/keyboard/KeyCodes.h"
#include "reference/StandingsThroughTables.h"
#include "standings/StandingsOperations.h"
#include "support/ManualClock.h"
#include "support/TournamentTables.h"
#include "support/VirtualBackend.h"

namespace {

// A fresh working directory with the tournament's two tables, removed afterwards.
class TournamentDirectory {
public:
    // Builds the tables in a directory named after the process id, so two benchmarks in one
    // process share the same path one after the other.
    TournamentDirectory(int players, int rounds)
        : previous_(std::filesystem::current_path()),
          path_(std::filesystem::temp_directory_path() / ("griv-bench-standings-" + std::to_string(::getpid()))) {
        // Removes whatever an earlier run with the same process id left there, so the tables
        // always start fresh.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directory(path_);
        // The operation and writeTournament work on files relative to the current directory, so
        // the change must come before write().
        std::filesystem::current_path(path_);
        write(players, rounds);
    }
    ~TournamentDirectory() {
        std::error_code ignored;
        // The error_code overloads keep the destructor from throwing; the directory is left first,
        // then removed.
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TournamentDirectory(const TournamentDirectory&) = delete;
    TournamentDirectory& operator=(const TournamentDirectory&) = delete;

    griv::console::VirtualBackend backend;
    griv::runtime::ManualClock clock;
    griv::Context context{backend, clock};
    size_t games = 0;

private:
    // Everyone plays once a round, against a shuffled opponent, with a random result.
    void write(int players, int rounds) {
        // A fixed seed gives the same pairings and results on every run, so timings compare.
        std::mt19937 random(5600);
        std::vector<std::string> names;
        for (int i = 0; i < players; ++i) names.push_back(griv::testing::playerName("Giocatore " + std::to_string(i)));
        std::vector<size_t> order(names.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        const double results[][2] = {{1, 0}, {0, 1}, {0.5, 0.5}};
        std::vector<griv::testing::StoredGame> stored;
        for (int round = 1; round <= rounds; ++round) {
            std::shuffle(order.begin(), order.end(), random);
            // Pairs neighbours in the shuffled order; with an odd count the last player sits out.
            // With 5,600 players this gives 2,800 boards a round.
            for (size_t board = 0; board + 1 < order.size(); board += 2) {
                // Picks a win, a loss or a draw for the first seat, with its complement for the
                // second.
                const auto& result = results[random() % 3];
                stored.push_back(griv::testing::storedGame(names[order[board]], names[order[board + 1]], result[0],
                                                           result[1], round));
            }
        }
        griv::testing::writeTournament(context, names, stored);
        // Kept for the counters: 5,600 players over 10 rounds give 28,000 games.
        games = stored.size();
    }

    std::filesystem::path previous_;
    std::filesystem::path path_;
};

void BM_FCLASSIFICA(benchmark::State& state) {
    TournamentDirectory tournament(static_cast<int>(state.range(0)), 10);
    for (auto _ : state) {
        // The keys are queued anew before each call because the operation consumes them; the Esc
        // ends the standings view.
        tournament.backend.keys({griv::key::Esc, griv::key::Enter});
        griv::FCLASSIFICA(tournament.context);
    }
    state.counters["players"] = static_cast<double>(state.range(0));
    state.counters["games"] = static_cast<double>(tournament.games);
    // Reads the report that the last iteration left in the working directory.
    state.counters["report bytes"] = static_cast<double>(std::filesystem::file_size("classifica.txt"));
}
BENCHMARK(BM_FCLASSIFICA)->Arg(560)->Arg(5600)->Unit(benchmark::kMillisecond);

void BM_StandingsReferenceThroughTables(benchmark::State& state) {
    TournamentDirectory tournament(static_cast<int>(state.range(0)), 10);
    for (auto _ : state) griv::standings::reference::standingsThroughTables(tournament.context);
    state.counters["players"] = static_cast<double>(state.range(0));
    state.counters["games"] = static_cast<double>(tournament.games);
}
// A single iteration, because this path grows as players times games.
BENCHMARK(BM_StandingsReferenceThroughTables)->Arg(560)->Arg(5600)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
