/*
 * Times three console operations against a virtual backend and a manual clock: drawing the main
 * screen, a message box and the main menu's pick list. Each benchmark builds one BenchContext, and
 * that context is shared by every iteration. The dialog benchmarks queue their keys on the backend
 * before each call, so every dialog finds its input already waiting.
 */
#include <benchmark/benchmark.h>

#include "platform/Context.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/PickList.h"
#include "platform/keyboard/KeyCodes.h"
#include "shell/Main.h"
#include "support/VirtualBackend.h"

namespace {

// The members must stay in this order: members are built in declaration order, and context takes
// backend and clock in its initializer.
struct BenchContext {
    griv::console::VirtualBackend backend;
    griv::runtime::ManualClock clock;
    griv::Context context{backend, clock};
};

void BM_DrawMainScreen(benchmark::State& state) {
    BenchContext bench;
    for (auto _ : state) {
        griv::shell::drawMainScreen(bench.context);
        // ClobberMemory forces the screen writes out to memory, so the drawing can't be optimised
        // away.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawMainScreen);

// Opening, one key, closing: the cost of a confirmation box apart from the wait.
void BM_MessageBoxRoundTrip(benchmark::State& state) {
    BenchContext bench;
    for (auto _ : state) {
        // Right and Enter are queued again on each pass, because each messageBox call uses up its
        // keys.
        bench.backend.keys({griv::key::Right, griv::key::Enter});
        benchmark::DoNotOptimize(griv::dialogs::messageBox(bench.context, "Accetti il nuovo turno?", {"NO", "SI"}));
    }
}
BENCHMARK(BM_MessageBoxRoundTrip);

// The main menu's pick list through 20 keys and Enter.
void BM_PickListTwentyKeys(benchmark::State& state) {
    BenchContext bench;
    // The menu texts are collected once, outside the timed loop, so only the dialog itself is
    // measured.
    std::vector<std::string> texts;
    for (const auto& entry : griv::shell::mainMenu()) texts.emplace_back(entry.text);
    using namespace griv::key;
    for (auto _ : state) {
        bench.backend.keys({Down, Down, PgDn, PgUp, End, Home, 'v', 'v', 'c', 'c', 't', 'u', Up, Up, CtrlHome,
                            CtrlEnd, Space, Space, 'e', 'i', Enter});
        benchmark::DoNotOptimize(griv::dialogs::pickList(bench.context, 6, 10, 20, 70, texts));
    }
}
BENCHMARK(BM_PickListTwentyKeys);

}  // namespace
