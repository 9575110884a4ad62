/*
 * Makes, empties and closes the non-blocking, close-on-exec pipes that wake the terminal backend's
 * waits.
 */
#include "platform/terminal/WakePipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace griv::terminal {
namespace {

// One helper for both kinds of flag: status flags (O_NONBLOCK) and descriptor flags (FD_CLOEXEC);
// false if either fcntl fails.
bool setFlag(int fd, int getCommand, int setCommand, int flag) {
    const int flags = ::fcntl(fd, getCommand);
    return flags >= 0 && ::fcntl(fd, setCommand, flags | flag) == 0;
}

}  // namespace

void openWakePipe(int (&ends)[2], std::string_view purpose) {
    const auto failure = [&] {
        return std::runtime_error("cannot make the pipe " + std::string(purpose) + ": " + std::strerror(errno));
    };
    if (::pipe(ends) != 0) {
        ends[0] = ends[1] = -1;
        throw failure();
    }
    for (int fd : ends) {
        if (!setFlag(fd, F_GETFL, F_SETFL, O_NONBLOCK) || !setFlag(fd, F_GETFD, F_SETFD, FD_CLOEXEC)) {
            // Built before closing, since close may change errno and the message would name the
            // wrong reason.
            const std::runtime_error error = failure();
            closeWakePipe(ends);
            throw error;
        }
    }
}

void closeWakePipe(int (&ends)[2]) {
    for (int& fd : ends) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

void emptyWakePipe(int readEnd) {
    char buffer[64];
    // An empty non-blocking pipe makes read return -1 at once, which ends the loop.
    while (::read(readEnd, buffer, sizeof buffer) > 0) {
    }
}

}  // namespace griv::terminal
