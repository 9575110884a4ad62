/*
 * Times one 80-character positioned Screen write, alternating between two different lines so that
 * consecutive writes never repeat the same text.
 */
#include <benchmark/benchmark.h>

#include "platform/screen/Screen.h"

namespace {

void BM_PositionedWrite80(benchmark::State& state) {
    griv::screen::Screen screen;
    const std::string line(80, 'x');
    const std::string other(80, 'y');
    bool flip = false;
    for (auto _ : state) {
        screen.write(5, 0, flip ? line : other, 0x07);
        flip = !flip;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PositionedWrite80);

}  // namespace
