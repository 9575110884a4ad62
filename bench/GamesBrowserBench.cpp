// The games browser's row browser over a partite table of 28,000 games in board
// order, through the table engine: moves that bring the display up to date, and
// the hot key's store and re-read of one row.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/Context.h"
#include "platform/dialogs/RowBrowser.h"
#include "platform/dialogs/TableRecordSource.h"
#include "platform/runtime/Text.h"
#include "results/GamesBrowser.h"
#include "store/SortedViews.h"
#include "store/TableCreators.h"
#include "support/ManualClock.h"
#include "support/VirtualBackend.h"

namespace {

using namespace griv;

// At 30 games per round (see turno below), the 28,000 games cover rounds 1 to 934; for example
// i=27999 gives 1 + 933.
constexpr int kGames = 28000;

// A working directory of its own with partite.dbf of 28,000 games, open in board order.
struct Tournament {
    std::filesystem::path previous = std::filesystem::current_path();
    // The random_device suffix gives each Tournament a directory name of its own.
    std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("griv-bench-" + std::to_string(std::random_device{}()));
    console::VirtualBackend backend;
    runtime::ManualClock clock;
    Context context{backend, clock};

    // The new directory becomes current first, so the table created and filled below is written
    // inside the directory that the destructor removes.
    Tournament() {
        std::filesystem::create_directory(directory);
        std::filesystem::current_path(directory);
        FCREAARCHIVIOPARTITE(context);
        table::WorkAreas& tables = context.tables;
        tables.open(store::kGamesTable);
        for (int i = 0; i < kGames; ++i) {
            tables.append();
            tables.put("giocat1", runtime::padded("Bianco " + std::to_string(i), 20));
            tables.put("giocat2", runtime::padded("Nero " + std::to_string(i), 20));
            // risult1 alternates 0 and 1 by parity, and totpunti cycles through (i % 17) / 2, so
            // i=5 gives 2.5 and i=16 gives 8.0.
            tables.put("risult1", runtime::Number::withDecimals(i % 2, 1));
            tables.put("turno", runtime::Number::whole(1 + i / 30));
            tables.put("totpunti", runtime::Number::withDecimals((i % 17) / 2.0, 2));
        }
        tables.close();
        // The table is reopened after closing so the board-order view is built over all 28,000
        // rows; goTop then starts at that view's first row.
        tables.open(store::kGamesTable);
        store::buildSortedView(tables, store::kBoardOrder);
        tables.goTop();
    }
    // The tables are closed and the old directory restored before remove_all, so the directory
    // being removed is not the current one.
    ~Tournament() {
        context.tables.closeAll();
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(directory);
    }
};

struct Browser {
    Tournament& tournament;
    // Members are built in declaration order, so games exists before the browser that reads
    // through it.
    dialogs::TableRecordSource games{tournament.context.tables};
    dialogs::RowBrowser browser{tournament.context.screen(), games, 0, 0, 23, 79};
    // reads is incremented by the column's value function, so it counts rows actually read for
    // display.
    long reads = 0;

    explicit Browser(Tournament& t) : tournament(t) {
        Context& context = tournament.context;
        browser.setColourList("w/n,n/w,r+/n,w+/r");
        browser.setHeadingSeparator("-");
        browser.setFootingSeparator("-");
        dialogs::BrowserColumn column("Incontro", [this, &context] {
            ++reads;
            return table::Value{results::gameLine(context)};
        });
        column.setColourRule([&context] { return results::gameColours(context); });
        browser.addColumn(column);
        // This first fill happens in the constructor, before any timing starts.
        browser.bringUpToDate();
    }
};

// 10,000 moves per iteration: nine Downs then a PgDn, back to the top at the end.
void BM_GamesTableDownAndPageDown10000(benchmark::State& state) {
    Tournament tournament;
    Browser b(tournament);
    long moves = 0;
    // The reset drops the rows read by the constructor's first fill from rows_read_per_move.
    b.reads = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            // Every tenth move is a PgDn, so each iteration makes 9,000 Downs and 1,000 PgDns.
            if (i % 10 == 9) {
                b.browser.pageDown();
            } else {
                b.browser.moveDown();
            }
            b.browser.bringUpToDate();
            // When the bottom is reached the browser returns to the top, so the moves keep going
            // past the 28,000th game.
            if (b.browser.bottomHit()) {
                b.browser.goTop();
                b.browser.bringUpToDate();
            }
        }
        moves += 10000;
    }
    state.SetItemsProcessed(moves);
    state.counters["rows_read_per_move"] = static_cast<double>(b.reads) / static_cast<double>(moves);
    // kIsRate with kInvert reports seconds per move rather than moves per second.
    state.counters["per_move"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GamesTableDownAndPageDown10000)->Unit(benchmark::kMillisecond);

// Alt+1 and Alt+Z in turn on one game: two field writes, one row read and drawn.
void BM_GamesTableHotKey(benchmark::State& state) {
    Tournament tournament;
    Browser b(tournament);
    table::WorkAreas& tables = tournament.context.tables;
    b.reads = 0;
    long keys = 0;
    for (auto _ : state) {
        // first alternates 1 and 0, so each write really changes risult1.
        const double first = keys % 2 == 0 ? 1 : 0;
        tables.put("risult1", runtime::Number::withDecimals(first, 1));
        tables.put("risult2", runtime::Number::withDecimals(0, 1));
        b.browser.redrawCurrentRow();
        b.browser.bringUpToDate();
        ++keys;
    }
    state.counters["rows_read_per_key"] = static_cast<double>(b.reads) / static_cast<double>(keys);
}
BENCHMARK(BM_GamesTableHotKey);

}  // namespace
