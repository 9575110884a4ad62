#pragma once
// The signals the terminal program answers: SIGTERM, SIGHUP and SIGINT ask it to end,
// SIGWINCH tells it the terminal changed size; SIGXFSZ is ignored, so that a write
// past the file-size limit fails with its error. The fatal signals (kFatalSignals),
// after which nothing can unwind, first hand the terminal back.
//
// A handler may do almost nothing safely, so each only notes the signal in a flag
// and wakes the input wait through a pipe; the terminal backend looks at the flags
// whenever it reads input, waiting or not, and ends the program from there by
// unwinding. These flags are the program's only globals: a signal handler can
// reach nothing else.

#include <termios.h>

#include <array>
#include <csignal>
#include <cstddef>
#include <string_view>

namespace griv::terminal::signals {

// Every signal whose default action ends the program with a core dump: a program
// fault, an abort, or a limit or a quit request that ends it the same way.
inline constexpr std::array<int, 9> kFatalSignals = {SIGSEGV, SIGBUS,  SIGFPE, SIGILL, SIGABRT,
                                                     SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU};

// Installs the handlers (once); call before the terminal is set up, so the
// terminal library leaves them in place. Throws std::runtime_error when the wake-up
// pipe cannot be made or a handler cannot be installed.
void install();
// The read end of the wake-up pipe; -1 before install().
int wakeDescriptor();
// Empties the wake-up pipe.
void drainWake();
// The first ending signal received (SIGTERM, SIGHUP, SIGINT), or 0.
int termination();
// True once after each change of the terminal's size.
bool takeResize();

// From now on a fault first writes `handBack` (at most kLongestHandBack bytes: what
// turns off the program's modes, such as mouse reports and the alternate screen) to
// `fd` and gives its terminal the `mode` it had before, then the signal ends the
// program as it would have without a handler. Installs the handlers of the fatal
// signals (once); throws std::runtime_error when one cannot be installed.
inline constexpr std::size_t kLongestHandBack = 512;
void armTerminalHandBack(int fd, std::string_view handBack, const termios& mode);
// The terminal is handed back the ordinary way: a fault leaves it alone.
void disarmTerminalHandBack();

}  // namespace griv::terminal::signals
