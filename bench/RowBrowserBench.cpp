// The row browser over 28,000 records shaped like games: moves that bring the
// display up to date each time, and the re-read of one row after a change.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/dialogs/RowBrowser.h"
#include "platform/runtime/Number.h"
#include "platform/runtime/Text.h"
#include "support/RecordList.h"

namespace {

using griv::dialogs::BrowserColumn;
using griv::dialogs::RowBrowser;
using griv::runtime::Number;

struct Game {
    std::string first, second;
    double firstResult = 0, secondResult = 0;
    int round = 0;
    double points = 0;
};

constexpr int kGames = 28000;

std::vector<Game> games() {
    std::vector<Game> list;
    for (int i = 0; i < kGames; ++i) {
        list.push_back({griv::runtime::padded("First " + std::to_string(i), 20),
                        griv::runtime::padded("Second " + std::to_string(i), 20), static_cast<double>(i % 2), 0,
                        1 + i / 14, static_cast<double>(i % 17) / 2});
    }
    return list;
}

// The games browser's screen over the in-memory list; `reads` counts the rows read.
struct Fixture {
    griv::screen::Screen screen;
    griv::testing::RecordList<Game> list{games()};
    RowBrowser browser{screen, list, 0, 0, 23, 79};
    long reads = 0;

    Fixture() {
        list.goTop();
        browser.setColourList("w/n,n/w,r+/n,w+/r");
        browser.setHeadingSeparator("-");
        browser.setFootingSeparator("-");
        BrowserColumn column(std::string("Heading") + std::string(51, ' '), [this] {
            ++reads;
            const Game& g = list.current();
            return griv::table::Value{g.first + " " + g.second + " " +
                                      griv::runtime::trimmed(griv::runtime::numberText(Number::field(g.firstResult, 4, 1))) +
                                      " - " +
                                      griv::runtime::trimmed(griv::runtime::numberText(Number::field(g.secondResult, 4, 1))) +
                                      griv::runtime::numberText(Number::field(g.round, 3, 0)) +
                                      griv::runtime::numberText(Number::field(g.points, 6, 2))};
        });
        column.setColourRule([this]() -> std::vector<int> {
            const Game& g = list.current();
            if (g.firstResult + g.secondResult > 0) return {1, 2};
            return {3, 4};
        });
        browser.addColumn(column);
        browser.bringUpToDate();
    }
};

// 10,000 moves per iteration: nine Downs then a PgDn, over and over, back to the
// first record when the last one is reached.
void BM_DownAndPageDown10000(benchmark::State& state) {
    Fixture f;
    long moves = 0;
    f.reads = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            if (i % 10 == 9) {
                f.browser.pageDown();
            } else {
                f.browser.moveDown();
            }
            f.browser.bringUpToDate();
            if (f.browser.bottomHit()) {
                f.browser.goTop();
                f.browser.bringUpToDate();
            }
        }
        moves += 10000;
    }
    state.SetItemsProcessed(moves);
    state.counters["rows_read_per_move"] = static_cast<double>(f.reads) / static_cast<double>(moves);
    state.counters["ns_per_move"] = benchmark::Counter(static_cast<double>(moves),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DownAndPageDown10000)->Unit(benchmark::kMillisecond);

// A Down on the last data row: one row read, the other twenty scrolled.
void BM_DownScrolling(benchmark::State& state) {
    Fixture f;
    for (int i = 0; i < 20; ++i) f.browser.moveDown();
    f.browser.bringUpToDate();
    for (auto _ : state) {
        f.browser.moveDown();
        f.browser.bringUpToDate();
        if (f.browser.bottomHit()) {
            state.PauseTiming();
            f.browser.goTop();
            f.browser.bringUpToDate();
            for (int i = 0; i < 20; ++i) f.browser.moveDown();
            f.browser.bringUpToDate();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_DownScrolling);

// A PgDn: a whole window of new rows.
void BM_PageDown(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        f.browser.pageDown();
        f.browser.bringUpToDate();
        if (f.browser.bottomHit()) {
            f.browser.goTop();
            f.browser.bringUpToDate();
        }
    }
}
BENCHMARK(BM_PageDown);

// A result stored by a hot key: the current row is read again and redrawn.
void BM_RedrawCurrentRow(benchmark::State& state) {
    Fixture f;
    for (int i = 0; i < 10; ++i) f.browser.moveDown();
    f.browser.bringUpToDate();
    f.reads = 0;
    long rounds = 0;
    for (auto _ : state) {
        f.list.currentRecord()->firstResult = static_cast<double>(rounds % 2);
        f.browser.redrawCurrentRow();
        f.browser.bringUpToDate();
        ++rounds;
    }
    state.counters["rows_read_per_key"] = static_cast<double>(f.reads) / static_cast<double>(rounds);
}
BENCHMARK(BM_RedrawCurrentRow);

}  // namespace
