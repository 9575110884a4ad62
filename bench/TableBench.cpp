// The table engine over a tournament-sized games table: open and walk, appends,
// the board-order index build, the pack; the creation of a table and the register's
// report. The files are flushed to the disk before each replacement, so these run
// on the disk of the temporary directory, not in memory.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/Context.h"
#include "platform/table/IndexKeys.h"
#include "store/ReportColumns.h"
#include "store/TableCreators.h"
#include "support/ManualClock.h"
#include "support/VirtualBackend.h"

namespace {

using griv::runtime::Number;

// A context in its own working directory, removed afterwards.
struct Bench {
    // Declared before the directory, so it captures the directory the benchmark was started in,
    // before the constructor moves away from it.
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::path directory;
    griv::console::VirtualBackend backend;
    griv::runtime::ManualClock clock;
    griv::Context context{backend, clock};
    // A reference into the context, which is declared above it and therefore built first.
    griv::table::WorkAreas& tables = context.tables;

    Bench() {
        std::random_device device;
        // A random suffix keeps separate runs from sharing a directory.
        directory = std::filesystem::temp_directory_path() / ("griv-bench-" + std::to_string(device()));
        std::filesystem::create_directories(directory);
        std::filesystem::current_path(directory);
    }
    ~Bench() {
        // The tables are closed before their files are removed, and the working directory is
        // restored before the removal.
        tables.closeAll();
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(directory);
    }
    void appendGames(int count) {
        // A fixed seed makes the totals the same on every run.
        std::mt19937 random(7);
        const griv::table::FieldHandle first = tables.field("giocat1"), second = tables.field("giocat2"),
                                       firstPoints = tables.field("risult1"), secondPoints = tables.field("risult2"),
                                       round = tables.field("turno"), totalPoints = tables.field("totpunti");
        for (int i = 0; i < count; ++i) {
            tables.append();
            // Names cycle over 200 players; the second seat is offset by 7, so no game pairs a
            // player with himself.
            tables.put(first, std::string("Giocatore ") + std::to_string(i % 200));
            tables.put(second, std::string("Giocatore ") + std::to_string((i + 7) % 200));
            tables.put(firstPoints, Number::whole(1));
            tables.put(secondPoints, Number::whole(0));
            // One hundred games per round, so 28,000 games span rounds 1 to 280.
            tables.put(round, Number::whole(1 + i / 100));
            // Half-points from 0 to 199.5.
            tables.put(totalPoints, Number::whole(static_cast<double>(random() % 400) / 2.0));
        }
    }
    // A games table of `count` records, closed.
    void games(int count) {
        // Creates an empty games table, which is then filled and closed.
        griv::FCREAARCHIVIOPARTITE(context);
        tables.open("partite");
        appendGames(count);
        tables.close();
    }
    // Reads the whole file as raw bytes for a later restore.
    std::string bytes(const char* file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    void restore(const char* file, const std::string& content) {
        // Truncates first, so the file holds exactly the saved bytes.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    }
};

void BM_OpenAndWalk28000Games(benchmark::State& state) {
    Bench bench;
    bench.games(28000);
    for (auto _ : state) {
        bench.tables.open("partite");
        double rounds = 0;
        const griv::table::FieldHandle turno = bench.tables.field("turno");
        // The rounds are summed and passed to DoNotOptimize, so the walk is not optimised away.
        bench.tables.forEach([&] { rounds += griv::table::asNumber(bench.tables.get(turno)).value; });
        bench.tables.close();
        benchmark::DoNotOptimize(rounds);
    }
    state.SetItemsProcessed(state.iterations() * 28000);
}
BENCHMARK(BM_OpenAndWalk28000Games)->Unit(benchmark::kMillisecond);

void BM_Append5600GamesAndClose(benchmark::State& state) {
    Bench bench;
    for (auto _ : state) {
        // The table is recreated every iteration, so each round of appends starts from an empty
        // table.
        griv::FCREAARCHIVIOPARTITE(bench.context);
        bench.tables.open("partite");
        bench.appendGames(5600);
        bench.tables.close();
    }
    state.SetItemsProcessed(state.iterations() * 5600);
}
BENCHMARK(BM_Append5600GamesAndClose)->Unit(benchmark::kMillisecond);

void BM_BoardOrderIndexOver28000Games(benchmark::State& state) {
    Bench bench;
    bench.games(28000);
    bench.tables.open("partite");
    auto& tables = bench.tables;
    const griv::table::FieldHandle turno = tables.field("turno");
    const griv::table::FieldHandle totpunti = tables.field("totpunti");
    for (auto _ : state) {
        // The key text goes with a lambda that builds the same key: round ascending, then totpunti
        // descending within a round.
        tables.buildIndex("temp", "Str( field->turno ) + Descend( Str( field->totpunti ) )", [&] {
            return griv::table::Value(
                griv::table::numberKey(griv::table::asNumber(tables.get(turno))) +
                griv::table::descendingKey(griv::table::numberKey(griv::table::asNumber(tables.get(totpunti)))));
        });
    }
    state.SetItemsProcessed(state.iterations() * 28000);
}
BENCHMARK(BM_BoardOrderIndexOver28000Games)->Unit(benchmark::kMillisecond);

void BM_Pack28000GamesEveryTenthMarked(benchmark::State& state) {
    Bench bench;
    bench.games(28000);
    // A snapshot taken before any mark, so every iteration packs the same file.
    const std::string original = bench.bytes("partite.dbf");
    for (auto _ : state) {
        // The restore, open and marking are left out of the timing; only the pack and the close
        // are measured.
        state.PauseTiming();
        bench.restore("partite.dbf", original);
        bench.tables.open("partite");
        // Marks records 10, 20, ... 28000, which is 2,800 records.
        for (int n = 10; n <= 28000; n += 10) {
            bench.tables.goTo(n);
            bench.tables.markDeleted();
        }
        bench.tables.goTop();
        state.ResumeTiming();
        bench.tables.pack();
        bench.tables.close();
    }
    state.SetItemsProcessed(state.iterations() * 28000);
}
BENCHMARK(BM_Pack28000GamesEveryTenthMarked)->Unit(benchmark::kMillisecond);

void BM_MarkEveryTenthOf28000Games(benchmark::State& state) {
    Bench bench;
    bench.games(28000);
    bench.tables.open("partite");
    for (auto _ : state) {
        for (int n = 10; n <= 28000; n += 10) {
            bench.tables.goTo(n);
            bench.tables.markDeleted();
            // Moves to the record again before unmarking, so each mark is undone and the next
            // iteration starts from the same table.
            bench.tables.goTo(n);
            bench.tables.unmarkDeleted();
        }
        bench.tables.goTop();
    }
    // Each of the 2,800 records gets one mark and one unmark.
    state.SetItemsProcessed(state.iterations() * 2800 * 2);
}
BENCHMARK(BM_MarkEveryTenthOf28000Games)->Unit(benchmark::kMillisecond);

void BM_CreateGamesTable(benchmark::State& state) {
    Bench bench;
    for (auto _ : state) griv::FCREAARCHIVIOPARTITE(bench.context);
}
BENCHMARK(BM_CreateGamesTable)->Unit(benchmark::kMillisecond);

void BM_ReportOf5600Players(benchmark::State& state) {
    Bench bench;
    griv::FCREAARCHIVIOGIOCATORI(bench.context);
    auto& tables = bench.tables;
    tables.open("giocatori");
    const griv::table::FieldHandle name = tables.field("nominativo");
    for (int i = 0; i < 5600; ++i) {
        tables.append();
        tables.put(name, std::string("Giocatore ") + std::to_string(i));
    }
    tables.close();
    tables.open("giocatori");
    const auto columns = griv::store::registerReportColumns(tables);
    // Every iteration writes giocatori.txt afresh from the same open table.
    for (auto _ : state) tables.listToFile(columns, "giocatori.txt");
    state.SetItemsProcessed(state.iterations() * 5600);
}
BENCHMARK(BM_ReportOf5600Players)->Unit(benchmark::kMillisecond);

}  // namespace
