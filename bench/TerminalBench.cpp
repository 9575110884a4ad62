// What a full-screen change costs when it reaches a terminal: the terminal backend
// renders into a pseudo-terminal (as tmux-256color) whose other end is drained and
// counted by a thread; one present() is one flush.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/screen/Screen.h"
#include "platform/terminal/TerminalBackend.h"

namespace {

class PseudoTerminal {
public:
    PseudoTerminal() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) std::abort();
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        const int slave = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
        if (slave < 0) std::abort();
        ::ioctl(slave, TIOCSWINSZ, &size);
        slave_ = ::fdopen(slave, "r+");
        drainer_ = std::thread([this] { drain(); });
    }
    ~PseudoTerminal() {
        stop_ = true;
        drainer_.join();
        std::fclose(slave_);
        ::close(master_);
    }
    std::FILE* slave() const { return slave_; }
    // Types a byte at the terminal.
    void type(char byte) const {
        if (::write(master_, &byte, 1) != 1) std::abort();
    }
    long long bytes() const { return bytes_; }
    // Waits until the terminal side has been quiet for a while.
    void settle() const {
        long long seen = -1;
        while (seen != bytes_) {
            seen = bytes_;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

private:
    void drain() {
        char buffer[65536];
        while (!stop_) {
            pollfd ready{master_, POLLIN, 0};
            if (::poll(&ready, 1, 10) <= 0) continue;
            const ssize_t got = ::read(master_, buffer, sizeof buffer);
            if (got > 0) bytes_ += got;
        }
    }
    int master_ = -1;
    std::FILE* slave_ = nullptr;
    std::thread drainer_;
    std::atomic<bool> stop_{false};
    std::atomic<long long> bytes_{0};
};

griv::terminal::TerminalOptions optionsFor(const PseudoTerminal& terminal) {
    griv::terminal::TerminalOptions options;
    options.input = terminal.slave();
    options.output = terminal.slave();
    options.terminalType = "tmux-256color";
    options.mouse = false;
    options.watchSignals = false;
    return options;
}

// Every cell changes: text in one colour (arg 0), or every cell another colour (arg 1).
void fillScreen(griv::screen::Screen& screen, bool flip, bool manyColours) {
    for (int row = 0; row < griv::screen::kRows; ++row)
        for (int column = 0; column < griv::screen::kColumns; ++column) {
            const auto byte = static_cast<std::uint8_t>(flip ? 'a' + (row + column) % 26 : 0xB0 + column % 48);
            const auto attr = manyColours ? static_cast<griv::screen::Attribute>((row * 80 + column + flip) & 0xFF)
                                          : static_cast<griv::screen::Attribute>(flip ? 0x07 : 0x1E);
            screen.put(row, column, byte, attr);
        }
}

void BM_FullScreenChangeReachingTheTerminal(benchmark::State& state) {
    PseudoTerminal terminal;
    griv::terminal::TerminalBackend backend(optionsFor(terminal));
    griv::screen::Screen screen;
    const bool manyColours = state.range(0) != 0;
    backend.present(screen);
    terminal.settle();

    // One change measured alone, for its size.
    long long before = terminal.bytes();
    fillScreen(screen, true, manyColours);
    backend.present(screen);
    terminal.settle();
    const long long bytesOfOneFlush = terminal.bytes() - before;

    bool flip = false;
    before = terminal.bytes();
    for (auto _ : state) {
        fillScreen(screen, flip, manyColours);
        backend.present(screen);
        flip = !flip;
    }
    terminal.settle();
    state.counters["bytes_per_flush"] = static_cast<double>(bytesOfOneFlush);
    state.counters["bytes_per_iteration"] =
        static_cast<double>(terminal.bytes() - before) / static_cast<double>(state.iterations());
    backend.close();
}
BENCHMARK(BM_FullScreenChangeReachingTheTerminal)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Nothing changed: present() walks the dirty spans and sends only the cursor.
void BM_PresentWithNothingChanged(benchmark::State& state) {
    PseudoTerminal terminal;
    griv::terminal::TerminalBackend backend(optionsFor(terminal));
    griv::screen::Screen screen;
    backend.present(screen);
    for (auto _ : state) backend.present(screen);
    backend.close();
}
BENCHMARK(BM_PresentWithNothingChanged);

// What a long computation pays at each cancel poll when nothing was typed: one look
// at the input queue that does not wait.
void BM_PollWithNothingTyped(benchmark::State& state) {
    PseudoTerminal terminal;
    griv::terminal::TerminalBackend backend(optionsFor(terminal));
    for (auto _ : state) benchmark::DoNotOptimize(backend.nextEvent(0));
    backend.close();
}
BENCHMARK(BM_PollWithNothingTyped);

// A key from the moment it is typed until the program has it: the line discipline,
// the reader thread, its queue and the decoder.
void BM_KeyFromTheTerminalToTheProgram(benchmark::State& state) {
    PseudoTerminal terminal;
    griv::terminal::TerminalBackend backend(optionsFor(terminal));
    for (auto _ : state) {
        terminal.type('a');
        if (!backend.nextEvent(1000)) std::abort();
    }
    backend.close();
}
BENCHMARK(BM_KeyFromTheTerminalToTheProgram)->Unit(benchmark::kMicrosecond);

}  // namespace
