// The delimited import of a file of 5,600 players into a new register: the
// reading of the file and the appends, as the import of players does them.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Context.h"
#include "platform/table/DelimitedFileImport.h"
#include "store/TableCreators.h"
#include "support/ManualClock.h"
#include "support/VirtualBackend.h"

namespace {

void BM_ImportFiveThousandSixHundredPlayers(benchmark::State& state) {
    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path directory = std::filesystem::temp_directory_path() / "griv-bench-import";
    // Removing any leftover directory first means the run starts from an empty one.
    std::filesystem::remove_all(directory);
    std::filesystem::create_directory(directory);
    std::filesystem::current_path(directory);
    {
        std::ofstream file("giocatori5600.txt", std::ios::binary);
        for (int i = 0; i < 5600; ++i) {
            char line[64];
            // For i=12 this writes "Giocatore 00012, Nome",3 and a CRLF, since 12 % 9 is 3.
            std::snprintf(line, sizeof line, "\"Giocatore %05d, Nome\",%d\r\n", i, i % 9);
            file << line;
        }
    }
    griv::console::VirtualBackend backend;
    griv::runtime::ManualClock clock;
    griv::Context context{backend, clock};
    for (auto _ : state) {
        const auto bytes = griv::table::readDelimitedFile(context.failures, "giocatori5600.txt");
        // The register is created again on each pass, so every import appends to a fresh register.
        griv::FCREAARCHIVIOGIOCATORI(context);
        context.tables.open(griv::store::kPlayersTable);
        griv::table::appendDelimited(context.tables, *bytes, "nominativo");
        context.tables.close();
    }
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(directory);
}
BENCHMARK(BM_ImportFiveThousandSixHundredPlayers)->Unit(benchmark::kMillisecond);

}  // namespace
