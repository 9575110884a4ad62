// The real program in a real terminal (tmux): what the virtual console cannot show.
// These hold whatever MAIN draws, as long as its first screen shows "Quirvale".

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <ostream>
#include <string>

#include "support/Session.h"
#include "support/TmuxSession.h"

namespace griv::testing {
namespace {

class TerminalTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string reason = TmuxSession::unavailableReason();
        if (!reason.empty()) GTEST_SKIP() << reason;
    }
    TemporaryDirectory directory;
};

TEST_F(TerminalTest, CancelKeysEndTheProgramAtOnceWithExitCode0) {
    for (const char* cancel : {"M-c", "M-C", "C-\\"}) {
        SCOPED_TRACE(cancel);
        TmuxSession session(directory.path());
        ASSERT_TRUE(session.waitForText("Quirvale")) << session.dump();
        session.sendKeys({cancel});
        EXPECT_EQ(session.waitForExit(), std::optional<int>(0)) << session.dump();
        EXPECT_EQ(session.errorOutput().rfind("\nCancelled at: ", 0), 0u) << session.errorOutput();
    }
}

TEST_F(TerminalTest, BlankCellsCarryTheirColourNotTheTerminalDefault) {
    TmuxSession session(directory.path());
    ASSERT_TRUE(session.waitForText("Quirvale")) << session.dump();
    // Row 23 has no element on the main screen: blank, light grey on black.
    const ShownColour lightGreyOnBlack{7, 0};
    EXPECT_EQ(session.colourAt(23, 40), lightGreyOnBlack);
    EXPECT_EQ(session.colourAt(12, 76), lightGreyOnBlack);
}

TEST_F(TerminalTest, ATerminalTooSmallShowsANoticeUntilItGrowsThenAllIsRedrawn) {
    TmuxSession session(directory.path());
    ASSERT_TRUE(session.waitForText("Quirvale")) << session.dump();
    session.resize(60, 20);
    EXPECT_TRUE(session.waitForText("Il terminale deve avere almeno 80 colonne e 25 righe")) << session.dump();
    EXPECT_FALSE(session.waitForText("Quirvale", 100));
    session.resize(80, 25);
    EXPECT_TRUE(session.waitForTextGone("Il terminale deve")) << session.dump();
    EXPECT_TRUE(session.waitForText("Quirvale")) << session.dump();
    session.sendKeys({"M-c"});
    EXPECT_EQ(session.waitForExit(), std::optional<int>(0));
}

TEST_F(TerminalTest, TerminationSignalsEndWith128PlusTheSignalAndNoReport) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        TmuxSession session(directory.path());
        ASSERT_TRUE(session.waitForText("Quirvale")) << session.dump();
        const auto pid = session.programPid();
        ASSERT_TRUE(pid.has_value());
        ASSERT_EQ(::kill(*pid, signal), 0);
        EXPECT_EQ(session.waitForExit(), std::optional<int>(128 + signal));
        EXPECT_EQ(session.errorOutput(), "");
    }
}

// The pane's terminal modes as tmux and the line discipline hold them.
struct TerminalModes {
    std::string alternateScreen, cursorVisible, mouseReports;
    bool lineEditing = false;  // canonical mode and echo, as a shell expects
};

TerminalModes terminalModes(const TmuxSession& session) {
    TerminalModes modes;
    modes.alternateScreen = session.paneFormat("#{alternate_on}");
    modes.cursorVisible = session.paneFormat("#{cursor_flag}");
    modes.mouseReports = session.paneFormat("#{mouse_any_flag}");
    const std::string settings = runCommand("stty -a -F " + shellQuoted(session.paneFormat("#{pane_tty}"))).output;
    modes.lineEditing = settings.find(" icanon") != std::string::npos && settings.find(" echo ") != std::string::npos;
    return modes;
}

// Every signal whose default action ends the program with a core dump.
TEST_F(TerminalTest, AFatalSignalHandsTheTerminalBackBeforeItEndsTheProgram) {
    // No core files from the signals sent below.
    rlimit core{};
    ::getrlimit(RLIMIT_CORE, &core);
    core.rlim_cur = 0;
    ::setrlimit(RLIMIT_CORE, &core);
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU}) {
        SCOPED_TRACE(signal);
        TmuxSession session(directory.path(), 80, 25, "TERM=tmux-256color LC_ALL=C.UTF-8", "", true);
        ASSERT_TRUE(session.waitForText("Quirvale")) << session.dump();
        const TerminalModes taken = terminalModes(session);
        ASSERT_EQ(taken.alternateScreen, "1");
        ASSERT_EQ(taken.cursorVisible, "0");
        ASSERT_EQ(taken.mouseReports, "1");
        ASSERT_FALSE(taken.lineEditing);
        const auto pid = session.programPid();
        ASSERT_TRUE(pid.has_value());
        ASSERT_EQ(::kill(*pid, signal), 0);
        // Ended by the signal itself: the shell reports 128 plus its number.
        EXPECT_EQ(session.waitForExit(), std::optional<int>(128 + signal));
        const TerminalModes handedBack = terminalModes(session);
        EXPECT_EQ(handedBack.alternateScreen, "0");
        EXPECT_EQ(handedBack.cursorVisible, "1");
        EXPECT_EQ(handedBack.mouseReports, "0");
        EXPECT_TRUE(handedBack.lineEditing);
    }
}

// A start that cannot give a working screen ends before it, or hands the terminal
// back if it had taken it: one line on the error stream, exit code 1, the modes of
// the shell kept.
// Starts the program with an empty folder over the installed locales.
const char* const kWithoutInstalledLocales =
    "unshare -m --propagation private sh -c 'mount -t tmpfs locales /usr/lib/locale && exec \"$0\"'";

struct RefusedStart {
    const char* name;
    const char* environment;
    const char* launcher;
    const char* error;
};
void PrintTo(const RefusedStart& start, std::ostream* out) { *out << start.environment << " " << start.launcher; }

class RefusedStarts : public TerminalTest, public ::testing::WithParamInterface<RefusedStart> {
protected:
    // A copy of tmux-256color without cursor addressing, as "griv-no-cup" in a
    // terminfo folder of its own: it still has the alternate screen, which newterm
    // takes, so a refusal after newterm shows whether the terminal was handed back.
    void SetUp() override {
        TerminalTest::SetUp();
        if (IsSkipped()) return;
        const std::string folder = shellQuoted((directory.path() / "terminfo").string());
        const CommandResult made = runCommand(
            "cd " + shellQuoted(directory.path().string()) + " && infocmp -x tmux-256color | sed -e 's/^tmux-256color|/griv-no-cup|/' -e 's/[[:space:]]cup=[^,]*,/ /' > "
            "griv-no-cup.src && tic -x -o " + folder + " griv-no-cup.src 2>&1 && rm griv-no-cup.src");
        ASSERT_EQ(made.status, 0) << made.output;
    }
};

TEST_P(RefusedStarts, EndWithOneLineAndExitCode1AndTheTerminalAsItWas) {
    if (GetParam().launcher == std::string(kWithoutInstalledLocales) &&
        runCommand("unshare -m --propagation private true 2>/dev/null").status != 0)
        GTEST_SKIP() << "a mount namespace of its own needs root";
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The program of this build is sanitized too, and the sanitizers' own checks make
    // pipes, which a limit this small leaves no room for.
    if (std::string(GetParam().launcher).find("--nofile") != std::string::npos)
        GTEST_SKIP() << "the sanitizers need descriptors of their own";
#endif
    const std::string environment =
        std::string(GetParam().environment) + " TERMINFO=" + (directory.path() / "terminfo").string();
    TmuxSession session(directory.path(), 80, 25, environment, GetParam().launcher, true);
    EXPECT_EQ(session.waitForExit(), std::optional<int>(1)) << session.dump();
    EXPECT_EQ(session.errorOutput(), std::string("griv: ") + GetParam().error + "\n");
    const TerminalModes left = terminalModes(session);
    EXPECT_EQ(left.alternateScreen, "0");
    EXPECT_EQ(left.cursorVisible, "1");
    EXPECT_EQ(left.mouseReports, "0");
    EXPECT_TRUE(left.lineEditing);
}

INSTANTIATE_TEST_SUITE_P(
    TerminalTest, RefusedStarts,
    ::testing::Values(
        RefusedStart{"Dumb", "TERM=dumb LC_ALL=C.UTF-8", "",
                     "cannot use this terminal: the terminal type dumb has no cursor addressing (terminfo cup)"},
        RefusedStart{"NoCursorAddressing", "TERM=griv-no-cup LC_ALL=C.UTF-8", "",
                     "cannot use this terminal: the terminal type griv-no-cup has no cursor addressing (terminfo cup)"},
        // A locale that is not UTF-8 on a machine without C.UTF-8: the installed
        // locales hidden under an empty folder, in a mount namespace of the program's own.
        RefusedStart{"NoUtf8Locale", "TERM=tmux-256color LC_ALL=C", kWithoutInstalledLocales,
                     "the locale C.UTF-8 is not installed, and the screen needs a UTF-8 locale"},
        // Descriptors 0, 1 and 2 are open, and the loader needs a fourth for a moment:
        // 4 leaves no room for the signals' pipe, 6 none for the input's arrivals, 8
        // none for its stop pipe.
        RefusedStart{"NoDescriptorForTheSignalPipe", "TERM=tmux-256color LC_ALL=C.UTF-8", "prlimit --nofile=4 --",
                     "cannot make the pipe that wakes the input wait on a signal: Too many open files"},
        RefusedStart{"NoDescriptorForTheInputPipe", "TERM=tmux-256color LC_ALL=C.UTF-8", "prlimit --nofile=6 --",
                     "cannot make the pipe for the terminal input: Too many open files"},
        RefusedStart{"NoDescriptorForTheStopPipe", "TERM=tmux-256color LC_ALL=C.UTF-8", "prlimit --nofile=8 --",
                     "cannot make the pipe for the terminal input: Too many open files"}),
    [](const ::testing::TestParamInfo<RefusedStart>& shown) { return std::string(shown.param.name); });

TEST(ProgramWithoutTerminal, EndsWithOneLineOnTheErrorStreamAndExitCode1) {
    const char* binary = std::getenv("GRIV_BINARY");
    if (binary == nullptr) GTEST_SKIP() << "GRIV_BINARY is not set (run through ctest)";
    TemporaryDirectory directory;
    // Standard output is never a terminal here (a file); standard input once not, once
    // whatever the test run has.
    for (const char* input : {"</dev/null", ""}) {
        SCOPED_TRACE(input);
        const CommandResult result =
            runCommand(shellQuoted(binary) + " " + input + " >out.txt 2>err.txt; echo $?");
        EXPECT_EQ(result.output, "1\n");
        const std::string error = readFile("err.txt");
        ASSERT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
        EXPECT_EQ(readFile("out.txt"), "");
    }
}

}  // namespace
}  // namespace griv::testing
