// The signal set-up of the terminal program. Each test runs in a child process of
// its own, so the handlers and flags it sets never reach the test program.

#include "platform/terminal/Signals.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>

namespace griv::terminal {
namespace {

// How a child process ended: the signal that ended it (0: none) and, after a
// normal end, what its body reported ("" when every check held).
struct ChildEnd {
    // The number WTERMSIG gives after the child is killed; it stays 0 after a normal `_exit`, so a
    // test that expects a fault compares it with that fault's number.
    int signal = 0;
    // Newline-separated texts from `check`, read from the pipe by the parent.
    std::string failures;
};

// Runs `body` in a child process; it returns the checks that failed.
ChildEnd inChild(const std::function<std::string()>& body) {
    // report[0] is the read end that the parent keeps; report[1] is the write end the child uses
    // to send its failures text.
    int report[2];
    // Without a pipe the body never runs, and the non-empty text makes every
    // `EXPECT_EQ(end.failures, "")` fail.
    if (::pipe(report) != 0) return {0, "no pipe"};
    // fork returns 0 in the child, which runs the body and leaves by `_exit`, so the lines after
    // this block run only in the parent.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        // A core size limit of zero keeps the children that raise SIGSEGV from writing core files.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        // Whatever handlers, pipes or limits the body sets up exist only in this process and end
        // with it.
        const std::string failures = body();
        // The whole text goes in one write. An empty text writes nothing, which the parent reads
        // as every check holding.
        [[maybe_unused]] const ssize_t written = ::write(report[1], failures.data(), failures.size());
        ::_exit(0);
    }
    ::close(report[1]);
    ChildEnd end;
    char buffer[256];
    // read returns 0 only once every write end is closed. The parent closed its copy just above,
    // and the child's copy closes when it exits or is killed, so this loop also ends for a child
    // that a signal ended.
    for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;) end.failures.append(buffer, static_cast<size_t>(got));
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // WIFSIGNALED holds only when a signal ended the child; after `_exit(0)` signal stays 0.
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    return end;
}

// True when fd has bytes waiting. The timeout of 0 makes poll return at once, so this never
// blocks.
bool readable(int fd) {
    pollfd wait{fd, POLLIN, 0};
    // poll returns the count of ready descriptors, so 1 with POLLIN in revents means a read would
    // find data now.
    return ::poll(&wait, 1, 0) == 1 && (wait.revents & POLLIN);
}

// Adds `what` to the failures unless `holds`.
void check(std::string& failures, bool holds, const std::string& what) {
    // One line per failed check, so a body whose checks all hold reports "".
    if (!holds) failures += what + "\n";
}

// With the handlers installed, SIGTERM, SIGHUP and SIGINT are raised in turn. None may end the
// child, each must make the wake descriptor readable until drainWake, and termination must still
// give SIGTERM afterwards.
TEST(Signals, EndingSignalsAreNotedTheFirstOneKeptAndEachWakesTheWait) {
    const ChildEnd end = inChild([] {
        std::string failures;
        signals::install();
        const int wake = signals::wakeDescriptor();
        check(failures, wake >= 0, "no wake descriptor");
        signals::install();
        // A second install must leave the descriptor that the first one set up.
        check(failures, signals::wakeDescriptor() == wake, "a second install made another pipe");
        check(failures, signals::termination() == 0 && !readable(wake), "something noted before any signal");
        for (int ending : {SIGTERM, SIGHUP, SIGINT}) {
            ::raise(ending);
            check(failures, readable(wake), "no wake-up for signal " + std::to_string(ending));
            signals::drainWake();
            check(failures, !readable(wake), "the wake-up stays after drainWake");
        }
        // Three ending signals have been caught by now, and the one noted must be SIGTERM, the
        // first one raised.
        check(failures, signals::termination() == SIGTERM, "the first ending signal is not the one noted");
        check(failures, !signals::takeResize(), "an ending signal counted as a resize");
        return failures;
    });
    // Any non-zero value here is the signal that killed the child before it could report.
    EXPECT_EQ(end.signal, 0) << "an ending signal ended the process at once";
    EXPECT_EQ(end.failures, "");
}

// SIGWINCH is the resize signal. takeResize reports a pending resize once and then clears it, and
// a flood of signals must leave the handler running and the pipe drainable.
TEST(Signals, AResizeIsTakenOnceAndAFullWakePipeNeverBlocksTheHandler) {
    const ChildEnd end = inChild([] {
        std::string failures;
        signals::install();
        check(failures, !signals::takeResize(), "a resize before any signal");
        ::raise(SIGWINCH);
        check(failures, readable(signals::wakeDescriptor()), "no wake-up for the resize");
        check(failures, signals::takeResize(), "the resize is not noted");
        // The first call took the resize, so the second must find nothing pending.
        check(failures, !signals::takeResize(), "one resize taken twice");
        // Far more signals than the pipe holds bytes: the handler goes on, never waits.
        for (int i = 0; i < 70000; ++i) ::raise(SIGWINCH);
        // However many SIGWINCH arrived, they add up to one pending resize.
        check(failures, signals::takeResize(), "the resizes are not noted");
        signals::drainWake();
        // drainWake must empty the pipe even after it was filled to capacity.
        check(failures, !readable(signals::wakeDescriptor()), "the full pipe is not emptied");
        // Thousands of resizes must not set the ending signal.
        check(failures, signals::termination() == 0, "a resize counted as an ending signal");
        return failures;
    });
    EXPECT_EQ(end.signal, 0);
    EXPECT_EQ(end.failures, "");
}

// After install, a write past RLIMIT_FSIZE must return a short count and then EFBIG, instead of
// the process being ended by SIGXFSZ.
TEST(Signals, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheProgram) {
    const ChildEnd end = inChild([] {
        std::string failures;
        signals::install();
        // Soft limit 16 bytes and hard limit unlimited, so the process can lower its own limit.
        const rlimit small{16, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &small);
        char name[] = "/tmp/griv-fsize-XXXXXX";
        // mkstemp replaces the XXXXXX and opens the file. unlink removes the name at once while fd
        // stays usable, so no file is left behind.
        const int fd = ::mkstemp(name);
        ::unlink(name);
        const std::string bytes(64, 'x');
        // errno is cleared first, so the EFBIG check below sees a value set by these writes.
        errno = 0;
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        // Of the 64 bytes only 16 fit under the limit, so the first write returns 16.
        check(failures, written == 16, "the write did not stop at the limit: " + std::to_string(written));
        // The file is now at its limit and no byte fits, so this write must return -1 with errno
        // EFBIG.
        check(failures, ::write(fd, bytes.data(), bytes.size()) < 0 && errno == EFBIG, "no EFBIG past the limit");
        ::close(fd);
        return failures;
    });
    EXPECT_EQ(end.signal, 0) << "SIGXFSZ ended the process";
    EXPECT_EQ(end.failures, "");
}

// A pseudo-terminal in place of the program's terminal, in its ordinary (line) mode.
struct PseudoTerminal {
    // Both stay -1 until opened; the destructor closes only descriptors that are >= 0.
    int master = -1, slave = -1;
    // The slave's modes right after opening. They are taken as line mode and given to
    // armTerminalHandBack as the modes to restore.
    termios lineMode{};
    PseudoTerminal() {
        // O_NOCTTY keeps the pseudo-terminal from becoming the test program's controlling
        // terminal.
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        // Any failure here leaves slave at -1, which each test checks with ASSERT_GE before using
        // it.
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
        // ptsname gives the path of the slave side belonging to this master.
        slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
        ::tcgetattr(slave, &lineMode);
    }
    ~PseudoTerminal() {
        if (slave >= 0) ::close(slave);
        if (master >= 0) ::close(master);
    }
    // A copy would close the same two descriptors a second time.
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // What the program wrote to its terminal and no one has read yet.
    std::string written() const {
        std::string text;
        char buffer[256];
        // Reads only while poll reports bytes, so it returns what is waiting without blocking. The
        // tests call it after the child has ended.
        while (readable(master)) {
            const ssize_t got = ::read(master, buffer, sizeof buffer);
            if (got <= 0) break;
            text.append(buffer, static_cast<size_t>(got));
        }
        return text;
    }
    // Compares only ICANON, ECHO and ICRNL with the saved modes. cfmakeraw clears all three, so a
    // terminal left raw gives false once the saved modes had ICANON set.
    bool inLineMode() const {
        termios now{};
        ::tcgetattr(slave, &now);
        return (now.c_lflag & (ICANON | ECHO)) == (lineMode.c_lflag & (ICANON | ECHO)) &&
               (now.c_iflag & ICRNL) == (lineMode.c_iflag & ICRNL);
    }
};

// The program's modes: the terminal raw, as the terminal library leaves it.
void makeRaw(int fd) {
    // Starts from fd's current modes, so only the flags that cfmakeraw covers change.
    termios raw{};
    ::tcgetattr(fd, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(fd, TCSANOW, &raw);
}

// The child inherits the slave descriptor, arms the hand-back with the slave, an escape string and
// the saved line modes, switches to raw and faults. The parent then expects the string on the
// master, the line modes back, and SIGSEGV as the child's end.
TEST(Signals, AnArmedFaultHandsTheTerminalBackThenEndsTheProgramByTheFault) {
    PseudoTerminal terminal;
    ASSERT_GE(terminal.slave, 0);
    // inLineMode can only tell line mode from raw when ICANON was set in the saved modes.
    ASSERT_TRUE(terminal.lineMode.c_lflag & ICANON);
    const ChildEnd end = inChild([&] {
        signals::armTerminalHandBack(terminal.slave, "\x1b[?1000lBACK", terminal.lineMode);
        makeRaw(terminal.slave);
        ::raise(SIGSEGV);
        // Reached only if raise returned; the child then exits normally and this text fails the
        // test.
        return std::string("the fault did not end the program");
    });
    EXPECT_EQ(end.signal, SIGSEGV);
    EXPECT_EQ(end.failures, "");
    // Exactly the armed bytes arrive on the master, with nothing added.
    EXPECT_EQ(terminal.written(), "\x1b[?1000lBACK");
    EXPECT_TRUE(terminal.inLineMode());
}

// Disarming after arming must leave the fault with nothing to write and the terminal still raw.
TEST(Signals, ADisarmedFaultLeavesTheTerminalAlone) {
    PseudoTerminal terminal;
    ASSERT_GE(terminal.slave, 0);
    const ChildEnd end = inChild([&] {
        signals::armTerminalHandBack(terminal.slave, "BACK", terminal.lineMode);
        signals::disarmTerminalHandBack();
        makeRaw(terminal.slave);
        ::raise(SIGSEGV);
        return std::string("the fault did not end the program");
    });
    EXPECT_EQ(end.signal, SIGSEGV);
    EXPECT_EQ(terminal.written(), "");
    // Nothing restored the modes, so the terminal is still the raw one that makeRaw set.
    EXPECT_FALSE(terminal.inLineMode());
}

TEST(Signals, AHandBackLongerThanItsRoomIsCutThere) {
    PseudoTerminal terminal;
    ASSERT_GE(terminal.slave, 0);
    // 100 bytes more than the hand-back can hold.
    const std::string longer(signals::kLongestHandBack + 100, 'x');
    const ChildEnd end = inChild([&] {
        makeRaw(terminal.slave);  // no line discipline between the bytes and the test
        signals::armTerminalHandBack(terminal.slave, longer, terminal.lineMode);
        ::raise(SIGSEGV);
        return std::string("the fault did not end the program");
    });
    EXPECT_EQ(end.signal, SIGSEGV);
    // Only the first kLongestHandBack bytes reach the master.
    EXPECT_EQ(terminal.written(), longer.substr(0, signals::kLongestHandBack));
}

}  // namespace
}  // namespace griv::terminal
