// The speed benchmark's measuring loop on this machine's wall clock: one run of
// just over 20 seconds; the speed index it shows is the "speed_index" counter.

#include <benchmark/benchmark.h>

#include "platform/Context.h"
#include "platform/runtime/Clock.h"
#include "side/SpeedBenchmark.h"
#include "support/VirtualBackend.h"

namespace {

void BM_SpeedIndexOver20Seconds(benchmark::State& state) {
    griv::console::VirtualBackend backend;
    griv::runtime::SystemClock clock;
    griv::Context context(backend, clock);
    std::int64_t passes = 0;
    for (auto _ : state) {
        const double start = static_cast<double>(clock.millis()) / 1000.0;
        passes = griv::side::countClockPasses(context, start);
    }
    state.counters["speed_index"] = static_cast<double>(passes);
    state.counters["ns_per_pass"] = 20e9 / static_cast<double>(passes);
}
BENCHMARK(BM_SpeedIndexOver20Seconds)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
