// The terminal's byte source over a pipe in place of the terminal: bytes in order
// with their stamps, a wake-up told apart from a timeout and from a hang-up, the
// queue limit that leaves the rest with the terminal, and stop.

#include "platform/terminal/DescriptorByteSource.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/FailingSignalMask.h"

namespace griv::terminal {
namespace {

// A pipe, both ends closed at the end unless closed before.
struct Pipe {
    int ends[2] = {-1, -1};
    Pipe() { EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0); }
    ~Pipe() {
        closeWriter();
        if (ends[0] >= 0) ::close(ends[0]);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    int reader() const { return ends[0]; }
    void write(const std::string& bytes) const {
        ASSERT_EQ(::write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void closeWriter() {
        if (ends[1] >= 0) ::close(ends[1]);
        ends[1] = -1;
    }
    // Bytes written and not yet read from the pipe.
    int unread() const {
        int count = -1;
        ::ioctl(ends[0], FIONREAD, &count);
        return count;
    }
};

// Waits (up to 5 s, a safety net against a hang, not a measure) until `done` holds.
template <class Condition>
bool eventually(Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

using Kind = ByteRead::Kind;

TEST(DescriptorByteSource, BytesComeInOrderStampedWhenTheyArrived) {
    Pipe terminal;
    DescriptorByteSource source(terminal.reader(), -1);
    const std::int64_t before = source.nowMs();
    terminal.write("ab");
    const ByteRead a = source.read(-1);
    const ByteRead b = source.read(-1);
    ASSERT_EQ(a.kind, Kind::Byte);
    ASSERT_EQ(b.kind, Kind::Byte);
    EXPECT_EQ(a.byte.value, 'a');
    EXPECT_EQ(b.byte.value, 'b');
    EXPECT_GE(a.byte.arrivalMs, before);
    EXPECT_LE(b.byte.arrivalMs, source.nowMs());
}

TEST(DescriptorByteSource, AWakeUpIsNeitherATimeoutNorAHangUp) {
    Pipe terminal, wake;
    DescriptorByteSource source(terminal.reader(), wake.reader());
    EXPECT_EQ(source.read(0).kind, Kind::TimedOut);
    EXPECT_EQ(source.read(5).kind, Kind::TimedOut);

    wake.write("w");
    EXPECT_EQ(source.read(-1).kind, Kind::Woken);
    EXPECT_EQ(source.read(5).kind, Kind::Woken) << "the caller takes what woke it";
    char taken = 0;
    ASSERT_EQ(::read(wake.reader(), &taken, 1), 1);
    EXPECT_EQ(source.read(5).kind, Kind::TimedOut);
    EXPECT_FALSE(source.hungUp());

    // A byte already queued comes before a wake-up. The two bytes go out in one
    // write, so the reader queues them together: once the first is taken the second
    // is there.
    terminal.write("xy");
    ASSERT_TRUE(eventually([&] {
        const ByteRead read = source.read(0);
        if (read.kind == Kind::TimedOut) return false;
        EXPECT_EQ(read.kind, Kind::Byte);
        EXPECT_EQ(read.byte.value, 'x');
        return true;
    }));
    wake.write("w");
    const ByteRead queued = source.read(-1);
    EXPECT_EQ(queued.kind, Kind::Byte);
    EXPECT_EQ(queued.byte.value, 'y');
    EXPECT_EQ(source.read(-1).kind, Kind::Woken);
}

TEST(DescriptorByteSource, AHangUpEndsTheInputOnceEveryByteBeforeItWasTaken) {
    Pipe terminal;
    DescriptorByteSource source(terminal.reader(), -1);
    terminal.write("ab");
    terminal.closeWriter();
    ASSERT_TRUE(eventually([&] { return terminal.unread() == 0; }));
    EXPECT_FALSE(source.hungUp()) << "two bytes are still to be taken";
    EXPECT_EQ(source.read(-1).byte.value, 'a');
    EXPECT_EQ(source.read(-1).byte.value, 'b');
    EXPECT_EQ(source.read(-1).kind, Kind::Ended);
    EXPECT_EQ(source.read(0).kind, Kind::Ended);
    EXPECT_TRUE(source.hungUp());
}

TEST(DescriptorByteSource, PastTheQueueLimitTheRestStaysWithTheTerminalAndNothingIsLost) {
    Pipe terminal;
    DescriptorByteSource source(terminal.reader(), -1);
    constexpr int kBeyond = 1000;
    std::string bytes;
    for (std::size_t i = 0; i < DescriptorByteSource::kQueueLimit + kBeyond; ++i)
        bytes += static_cast<char>('a' + i % 26);
    terminal.write(bytes);
    ASSERT_TRUE(eventually([&] { return terminal.unread() == kBeyond; })) << terminal.unread();
    // Nothing more is taken from the terminal while the queue is full.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(terminal.unread(), kBeyond);

    std::string taken;
    while (taken.size() < bytes.size()) {
        const ByteRead read = source.read(1000);
        ASSERT_EQ(read.kind, Kind::Byte) << "after " << taken.size() << " bytes";
        taken += static_cast<char>(read.byte.value);
    }
    EXPECT_EQ(taken, bytes);
    EXPECT_EQ(terminal.unread(), 0);
}

TEST(DescriptorByteSource, AfterStopTheQueuedBytesCanBeTakenAndNoneAreReadAnyMore) {
    Pipe terminal;
    DescriptorByteSource source(terminal.reader(), -1);
    terminal.write("ab");
    ASSERT_TRUE(eventually([&] { return terminal.unread() == 0; }));
    source.stop();
    source.stop();  // twice is once
    terminal.write("cd");
    EXPECT_EQ(source.read(-1).byte.value, 'a');
    EXPECT_EQ(source.read(-1).byte.value, 'b');
    // No byte can come any more: the input is over, a wait for more would be in vain.
    ASSERT_EQ(source.read(1000).kind, Kind::Ended);
    EXPECT_EQ(source.read(-1).kind, Kind::Ended);
    EXPECT_FALSE(source.hungUp()) << "the terminal is still there";
    EXPECT_EQ(terminal.unread(), 2) << "what was typed after stop is left to whatever reads next";
}

int openDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

sigset_t currentSignalMask() {
    sigset_t mask;
    sigemptyset(&mask);
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    return mask;
}

// The reader thread is started with the program's signals blocked, and the mask
// put back after. Should either step be refused, the start fails with the reason,
// no reader runs, no pipe stays open and the caller's mask is as it was.
TEST(DescriptorByteSource, ASignalMaskThatCannotBeSetFailsTheStartWithNothingLeftBehind) {
    const struct {
        const char* what;
        int nth;  // the call that fails: 1 blocks the signals, 2 puts the mask back
    } cases[] = {{"blocking the signals", 1}, {"putting the mask back", 2}};
    for (const auto& c : cases) {
        Pipe terminal;
        const int descriptors = openDescriptors();
        sigset_t before = currentSignalMask();
        {
            testing::FailingSignalMask failing(c.nth, EINVAL);
            try {
                DescriptorByteSource source(terminal.reader(), -1);
                ADD_FAILURE() << c.what << ": the start went on";
            } catch (const std::runtime_error& error) {
                EXPECT_EQ(std::string(error.what()),
                          "cannot set the signal mask for the terminal input: " + std::string(std::strerror(EINVAL)))
                    << c.what;
            }
            EXPECT_GE(failing.calls(), c.nth) << c.what << ": the failing call was not reached";
        }
        EXPECT_EQ(openDescriptors(), descriptors) << c.what;
        sigset_t after = currentSignalMask();
        for (int signal = 1; signal < NSIG; ++signal) {
            EXPECT_EQ(sigismember(&after, signal), sigismember(&before, signal)) << c.what << ", signal " << signal;
        }
        terminal.write("x");
        EXPECT_EQ(terminal.unread(), 1) << c.what << ": no reader took the byte";
    }
}

}  // namespace
}  // namespace griv::terminal
