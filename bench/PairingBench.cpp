// Generations per second of the pairing search, beside the bare shuffle that sets
// its ceiling and the reference search over text-keyed maps; and the loading of a
// large tournament.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <numeric>
#include <vector>

#include "pairing/CandidateSearch.h"
#include "pairing/PairingTables.h"
#include "pairing/QualityNumber.h"
#include "platform/Context.h"
#include "platform/runtime/Remainder.h"
#include "platform/runtime/ShuffleGenerator.h"
#include "reference/TextKeyedSearch.h"
#include "store/TableCreators.h"
#include "support/GeneratedTournament.h"
#include "support/ManualClock.h"
#include "support/VirtualBackend.h"

namespace {

using namespace griv;
using namespace griv::pairing;

constexpr std::uint64_t kChunk = 1000;  // the generations between two key reads

PairingInput threeRounds(int players) {
    // The seed equals the player count, so each size gets the same generated tournament on every
    // run.
    return testing::generatedTournament({.players = players, .rounds = 3, .seed = static_cast<unsigned>(players)});
}

void BM_SearchLoop(benchmark::State& state) {
    const PairingData data = loadPairingData(threeRounds(static_cast<int>(state.range(0))));
    const QualityNumber rules(data);
    runtime::ShuffleGenerator generator;
    // The search is built once, so its best and generator state carry over from one chunk to the
    // next.
    CandidateSearch search(data.registerOrder, rules, generator, rules.startingBest());
    std::uint64_t improvements = 0;
    for (auto _ : state) {
        // The callback ignores its argument and only counts the improvements reported.
        search.run(kChunk, [&](std::uint64_t) { ++improvements; });
        benchmark::DoNotOptimize(search.best());
    }
    // Counting kChunk items per iteration turns items per second into generations per second.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kChunk));
    state.counters["improvements"] = static_cast<double>(improvements);
}
BENCHMARK(BM_SearchLoop)->Arg(10)->Arg(20)->Arg(100)->Arg(1000);

// Only the shuffle's n draws, remainders and exchanges, with the same generator.
void BM_BareShuffle(benchmark::State& state) {
    const auto n = static_cast<std::uint32_t>(state.range(0));
    std::vector<PlayerId> ids(n);
    // ids start as 0 to n-1, a full permutation, which the shuffles only rearrange.
    std::iota(ids.begin(), ids.end(), 0);
    runtime::ShuffleGenerator generator;
    // The Remainder for n is built once, outside the timed loop, and reused for every draw.
    const runtime::Remainder remainder(n);
    for (auto _ : state) {
        for (std::uint64_t g = 0; g < kChunk; ++g) exchangeShuffle(ids.data(), n, generator, remainder);
        benchmark::DoNotOptimize(ids.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kChunk));
}
BENCHMARK(BM_BareShuffle)->Arg(10)->Arg(20)->Arg(100)->Arg(1000);

// The same with a 32-bit division per draw, to show what the direct remainder saves.
void BM_BareShuffleDivision(benchmark::State& state) {
    const auto n = static_cast<std::uint32_t>(state.range(0));
    std::vector<PlayerId> ids(n);
    std::iota(ids.begin(), ids.end(), 0);
    runtime::ShuffleGenerator generator;
    for (auto _ : state) {
        for (std::uint64_t g = 0; g < kChunk; ++g) {
            // Each position j is swapped with one chosen by generator.next() % n, which costs one
            // division per draw.
            for (std::uint32_t j = 0; j < n; ++j) std::swap(ids[j], ids[generator.next() % n]);
        }
        benchmark::DoNotOptimize(ids.data());
        // ClobberMemory makes the swaps reach memory, so the loop isn't dropped.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kChunk));
}
BENCHMARK(BM_BareShuffleDivision)->Arg(10)->Arg(20)->Arg(100)->Arg(1000);

// The step-by-step reference search: text-keyed maps and copies of the register list.
void BM_TextKeyedReferenceSearch(benchmark::State& state) {
    const PairingInput input = threeRounds(static_cast<int>(state.range(0)));
    runtime::ShuffleGenerator generator;
    reference::TextKeyedSearch search(input, generator);
    // Each iteration is one generation, so items processed equals iterations.
    for (auto _ : state) benchmark::DoNotOptimize(search.generation());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_TextKeyedReferenceSearch)->Arg(10)->Arg(20)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 5,600 players (the given-names list) after ten rounds: 28,000 stored games.
void BM_LoadPairingData(benchmark::State& state) {
    const PairingInput input = testing::generatedTournament({.players = 5600, .rounds = 10, .seed = 11});
    for (auto _ : state) {
        // An empty two-int callback is passed, so loading is timed with nothing done on the side.
        const PairingData data = loadPairingData(input, [](int, int) {});
        benchmark::DoNotOptimize(data.names.data());
    }
}
BENCHMARK(BM_LoadPairingData)->Unit(benchmark::kMillisecond);


// The same through the table engine: giocatori and partite read, the data built.
void BM_LoadFromTables(benchmark::State& state) {
    // The directory name is fixed, and create_directories succeeds even if an earlier run left it
    // behind.
    const auto directory = std::filesystem::temp_directory_path() / "griv-pairing-bench";
    std::filesystem::create_directories(directory);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(directory);
    {
        console::VirtualBackend backend;
        runtime::ManualClock clock;
        Context context(backend, clock);
        FCREAARCHIVIOGIOCATORI(context);
        FCREAARCHIVIOPARTITE(context);
        const PairingInput input = testing::generatedTournament({.players = 5600, .rounds = 10, .seed = 11});
        table::WorkAreas& tables = context.tables;
        tables.open("giocatori");
        for (const std::string& name : input.registerNames) {
            tables.append();
            tables.put("nominativo", name);
        }
        tables.open("partite");
        for (const store::GameRecord& game : input.games) {
            tables.append();
            tables.put("giocat1", game.firstPlayer);
            tables.put("giocat2", game.secondPlayer);
            tables.put("risult1", runtime::Number::withDecimals(game.firstPoints, 1));
            tables.put("risult2", runtime::Number::withDecimals(game.secondPoints, 1));
            // Every stored game is given turno 1.
            tables.put("turno", runtime::Number::whole(1));
        }
        tables.close();
        for (auto _ : state) {
            // Each iteration reads the tables again through readPairingInput, so the timing covers
            // table reading as well as building the data.
            const PairingData data = loadPairingData(readPairingInput(tables), [](int, int) {});
            benchmark::DoNotOptimize(data.names.data());
        }
    }
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(directory);
}
BENCHMARK(BM_LoadFromTables)->Unit(benchmark::kMillisecond);

}  // namespace
