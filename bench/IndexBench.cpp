/*
 * Measures building an ntx index of 28,000 board-order keys, both from keys already sorted and
 * with a stable sort inside each iteration. It also measures computing the same kind of key for
 * every game through the parsed key expression. The keys join a numeric round key with the
 * descendingKey of a numeric points key. Both generate the keys with the fixed-seed generator in
 * boardEntriesInRecordOrder, so their inputs match.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "platform/table/KeyExpression.h"
#include "platform/table/NtxFile.h"

namespace {

using namespace griv::table;
using griv::runtime::Number;
using griv::table::ntx::Entry;

constexpr size_t kGames = 28000;
const KeyShape kBoardShape{false, 9, 0};
const char* const kBoardExpression = "Str( field->turno ) + Descend( Str( field->totpunti ) )";

// Board-order keys of a games table in record order: round ascending as games are
// appended round after round, points totals at random.
std::vector<Entry> boardEntriesInRecordOrder() {
    // The fixed seed 42 makes every run produce the same keys.
    std::mt19937 generator(42);
    std::vector<Entry> entries;
    entries.reserve(kGames);
    for (size_t i = 0; i < kGames; ++i) {
        // 1 + i / 100 puts 100 games in each round, so rounds run from 1 to 280.
        const double round = static_cast<double>(1 + i / 100);
        // Points run from 0 to 199.5 in steps of 0.5, so within a round of 100 games equal keys
        // can occur.
        const double points = static_cast<double>(generator() % 400) / 2.0;
        const std::string key =
            numberKey(Number::field(round, 3, 0)) + descendingKey(numberKey(Number::field(points, 6, 2)));
        // Record numbers start at 1, not 0.
        entries.push_back({key, static_cast<std::uint32_t>(i + 1)});
    }
    return entries;
}

void sortByKey(std::vector<Entry>& entries) {
    // A stable sort keeps equal keys in record order, which an unstable sort does not promise.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
}

void BM_BuildSorted9ByteKeys(benchmark::State& state) {
    std::vector<Entry> entries = boardEntriesInRecordOrder();
    // The keys are sorted once, before the loop, so only ntx::build is timed.
    sortByKey(entries);
    for (auto _ : state) benchmark::DoNotOptimize(ntx::build(kBoardExpression, kBoardShape, entries));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kGames));
}
BENCHMARK(BM_BuildSorted9ByteKeys)->Unit(benchmark::kMicrosecond);

void BM_StableSortAndBuild9ByteKeys(benchmark::State& state) {
    const std::vector<Entry> inRecordOrder = boardEntriesInRecordOrder();
    for (auto _ : state) {
        // A fresh copy on each pass makes every sort start again from record order.
        std::vector<Entry> entries = inRecordOrder;
        sortByKey(entries);
        benchmark::DoNotOptimize(ntx::build(kBoardExpression, kBoardShape, entries));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kGames));
}
BENCHMARK(BM_StableSortAndBuild9ByteKeys)->Unit(benchmark::kMicrosecond);

// The board key of every game through the expression evaluator, as the table
// editor computes one key.
void BM_EvaluateBoardExpression(benchmark::State& state) {
    const KeyExpression expression = KeyExpression::parse(kBoardExpression);
    Value round = Number::field(1, 3, 0);
    Value points = Number::field(0, 6, 2);
    // The reader returns round for "TURNO" and points for every other field name.
    const FieldReader reader = [&](std::string_view name) { return name == "TURNO" ? round : points; };
    for (auto _ : state) {
        for (size_t i = 0; i < kGames; ++i) {
            // Both values are changed in place, and the reader holds them by reference, so each
            // evaluation sees the current game.
            std::get<Number>(round).value = static_cast<double>(1 + i / 100);
            std::get<Number>(points).value = static_cast<double>(i % 400) / 2.0;
            benchmark::DoNotOptimize(expression.evaluate(reader));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kGames));
}
BENCHMARK(BM_EvaluateBoardExpression)->Unit(benchmark::kMillisecond);

}  // namespace
