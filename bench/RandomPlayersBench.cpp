// Drawing and appending 5,600 random players, table close included.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Context.h"
#include "platform/keyboard/KeyCodes.h"
#include "players/PlayerOperations.h"
#include "support/ManualClock.h"
#include "support/VirtualBackend.h"

namespace {

void RandomPlayersAll(benchmark::State& state) {
    const auto previous = std::filesystem::current_path();
    const auto directory = std::filesystem::temp_directory_path() / "griv-bench-random-players";
    std::filesystem::create_directories(directory);
    std::filesystem::current_path(directory);
    {
        griv::console::VirtualBackend backend;
        griv::runtime::ManualClock clock;
        griv::Context context(backend, clock);
        for (auto _ : state) {
            // The keys are queued before each call: an 's', the text 5600 and two Enters, for
            // FNOMICASUALI to read.
            backend.key('s').text("5600").keys({griv::key::Enter, griv::key::Enter});
            griv::FNOMICASUALI(context);
        }
    }
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(directory);
}
BENCHMARK(RandomPlayersAll)->Unit(benchmark::kMillisecond);

}  // namespace
