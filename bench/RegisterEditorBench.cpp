// The register editor opening on a register of 5,600 players: the table open,
// the table editor's start (frame, browser, first window of rows) and the first
// picture sent to the console, as the director waits for it; and, for scale, one
// move down on a full window with the status line written.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/Context.h"
#include "platform/dialogs/TableEditor.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Text.h"
#include "store/TableCreators.h"
#include "support/VirtualBackend.h"

namespace {

using namespace griv;

constexpr int kPlayers = 5600;

// A working directory of its own with giocatori.dbf of 5,600 players.
struct Register {
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("griv-bench-" + std::to_string(std::random_device{}()));
    console::VirtualBackend backend;
    runtime::ManualClock clock;
    Context context{backend, clock};

    Register() {
        std::filesystem::create_directory(directory);
        std::filesystem::current_path(directory);
        FCREAARCHIVIOGIOCATORI(context);
        table::WorkAreas& tables = context.tables;
        tables.open(store::kPlayersTable);
        for (int i = 1; i <= kPlayers; ++i) {
            tables.append();
            tables.put("nominativo", runtime::padded("Giocatore " + std::to_string(i), 20));
        }
        tables.close();
    }
    ~Register() {
        context.tables.closeAll();
        std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
};

void BM_RegisterEditorFirstScreen(benchmark::State& state) {
    Register world;
    table::WorkAreas& tables = world.context.tables;
    for (auto _ : state) {
        world.context.screen().clear();
        tables.open(store::kPlayersTable);
        dialogs::TableEditor editor(world.context);
        editor.start();
        world.context.console.flush();  // the first picture reaches the console
        state.PauseTiming();
        editor.end();
        tables.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RegisterEditorFirstScreen)->Unit(benchmark::kMillisecond);

}  // namespace
