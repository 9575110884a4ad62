#pragma once
// The signals the terminal program answers: SIGTERM, SIGHUP and SIGINT ask it to end,
// SIGWINCH tells it the terminal changed size; SIGXFSZ is ignored, so that a write
// past the file-size limit fails with its error.
//
// A handler may do almost nothing safely, so each only notes the signal in a flag
// and wakes the input wait through a pipe; the terminal backend looks at the flags
// whenever it reads input, waiting or not, and ends the program from there by
// unwinding. These flags are the program's only globals: a signal handler can
// reach nothing else.

namespace griv::terminal::signals {

// Installs the handlers (once); call before the terminal is set up, so the
// terminal library leaves them in place.
void install();
// The read end of the wake-up pipe; -1 before install().
int wakeDescriptor();
// Empties the wake-up pipe.
void drainWake();
// The first ending signal received (SIGTERM, SIGHUP, SIGINT), or 0.
int termination();
// True once after each change of the terminal's size.
bool takeResize();

}  // namespace griv::terminal::signals
