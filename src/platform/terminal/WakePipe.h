#pragma once
// The pipes by which one side of the terminal backend wakes a wait on the other: a
// signal handler wakes the input wait, the reader thread tells of an arrival or is
// told to stop. Both ends are non-blocking, so a handler's write never waits on a
// full pipe (a full pipe is already readable), and closed on exec.

#include <string_view>

namespace griv::terminal {

// Makes the pipe; throws std::runtime_error naming `purpose` and the system's reason
// when it cannot be made or set up, with nothing left open.
void openWakePipe(int (&ends)[2], std::string_view purpose);
// Closes both ends that are open and marks them -1.
void closeWakePipe(int (&ends)[2]);
// Reads whatever the pipe holds, without waiting.
void emptyWakePipe(int readEnd);

}  // namespace griv::terminal
