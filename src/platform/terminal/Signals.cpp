#include "platform/terminal/Signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace griv::terminal::signals {
namespace {

volatile std::sig_atomic_t terminationSignal = 0;
volatile std::sig_atomic_t resized = 0;
int wakePipe[2] = {-1, -1};

void wake() {
    const int saved = errno;
    const char byte = 0;
    [[maybe_unused]] const ssize_t ignored = ::write(wakePipe[1], &byte, 1);
    errno = saved;
}

extern "C" void onTermination(int signal) {
    if (terminationSignal == 0) terminationSignal = signal;
    wake();
}

extern "C" void onResize(int) {
    resized = 1;
    wake();
}

void handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void install() {
    // A write past the file-size limit then fails with EFBIG and reaches the error
    // handler like a full disk, instead of ending the program halfway through it.
    handle(SIGXFSZ, SIG_IGN);
    if (wakePipe[0] >= 0) return;
    if (::pipe(wakePipe) != 0) return;
    for (int fd : wakePipe) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    handle(SIGTERM, onTermination);
    handle(SIGHUP, onTermination);
    handle(SIGINT, onTermination);
    handle(SIGWINCH, onResize);
}

int wakeDescriptor() { return wakePipe[0]; }

void drainWake() {
    if (wakePipe[0] < 0) return;
    char buffer[64];
    while (::read(wakePipe[0], buffer, sizeof buffer) > 0) {
    }
}

int termination() { return terminationSignal; }

bool takeResize() {
    if (resized == 0) return false;
    resized = 0;
    return true;
}

}  // namespace griv::terminal::signals
