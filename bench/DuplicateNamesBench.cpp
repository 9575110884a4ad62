// The duplicate-name warning over a register of 5,600 players: the whole
// operation (open, read, close, grouping, the boxes of the pairs found) and the
// grouping alone, beside the plain comparison of every pair for scale.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Context.h"
#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/Text.h"
#include "players/DuplicateNames.h"
#include "store/TableCreators.h"
#include "support/VirtualBackend.h"

namespace {

constexpr int kPlayers = 5600;

// 5,600 different names; with `twice` > 0 the last `twice` repeat the first ones.
std::vector<std::string> registerNames(int twice) {
    std::vector<std::string> names;
    for (int i = 0; i < kPlayers; ++i) {
        const int number = i >= kPlayers - twice ? i - (kPlayers - twice) : i;
        char text[21];
        std::snprintf(text, sizeof text, "Giocatore %05d", number);
        names.push_back(griv::runtime::padded(text, 20));
    }
    return names;
}

// A working directory of its own for the time of one benchmark.
class BenchDirectory {
public:
    BenchDirectory() : previous_(std::filesystem::current_path()) {
        path_ = std::filesystem::temp_directory_path() / "griv-bench-duplicates";
        std::filesystem::remove_all(path_);
        std::filesystem::create_directory(path_);
        std::filesystem::current_path(path_);
    }
    ~BenchDirectory() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;

private:
    std::filesystem::path previous_, path_;
};

struct BenchContext {
    griv::console::VirtualBackend backend;
    griv::runtime::ManualClock clock;
    griv::Context context{backend, clock};
};

void BM_DuplicateWarning(benchmark::State& state) {
    const int twice = static_cast<int>(state.range(0));
    BenchDirectory directory;
    BenchContext bench;
    griv::FCREAARCHIVIOGIOCATORI(bench.context);
    bench.context.tables.open(griv::store::kPlayersTable);
    for (const std::string& name : registerNames(twice)) {
        bench.context.tables.append();
        bench.context.tables.put("nominativo", name);
    }
    bench.context.tables.close();
    for (auto _ : state) {
        for (int i = 0; i < twice; ++i) bench.backend.key(griv::key::Enter);
        griv::FCONTROLLAGIOCATORIDOPPIONI(bench.context);
    }
    state.counters["boxes"] = twice;
}
BENCHMARK(BM_DuplicateWarning)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_DuplicatePairFirsts(benchmark::State& state) {
    const std::vector<std::string> names = registerNames(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(griv::players::duplicatePairFirsts(names));
}
BENCHMARK(BM_DuplicatePairFirsts)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);

// For scale only: every pair compared, as a double loop would.
void BM_EveryPairCompared(benchmark::State& state) {
    const std::vector<std::string> names = registerNames(0);
    for (auto _ : state) {
        size_t equal = 0;
        for (size_t i = 0; i + 1 < names.size(); ++i) {
            for (size_t j = i + 1; j < names.size(); ++j) equal += names[i] == names[j] ? 1 : 0;
        }
        benchmark::DoNotOptimize(equal);
    }
}
BENCHMARK(BM_EveryPairCompared)->Unit(benchmark::kMillisecond);

}  // namespace
