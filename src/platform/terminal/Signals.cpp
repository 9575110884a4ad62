#include "platform/terminal/Signals.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/runtime/WholeTransfers.h"
#include "platform/terminal/WakePipe.h"

namespace griv::terminal::signals {
namespace {

volatile std::sig_atomic_t terminationSignal = 0;
volatile std::sig_atomic_t resized = 0;
int wakePipe[2] = {-1, -1};

void wake() {
    const int saved = errno;
    const char byte = 0;
    // The pipe does not block: a write that fails finds it full, and so already readable.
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

// What a fault hands back; written only while disarmed, read only by the handler.
struct HandBack {
    int fd = -1;
    char bytes[kLongestHandBack] = {};
    std::size_t length = 0;
    termios mode{};
};
HandBack handBack;
volatile std::sig_atomic_t handBackArmed = 0;

// Room for the fault handler when the fault is a stack overflow.
alignas(16) char faultStack[64 * 1024];

// Runs on the alternate stack with the handler already reset to the default action
// (SA_RESETHAND), so the signal raised again at the end does what it would have done.
extern "C" void onFault(int signal) {
    if (handBackArmed) {
        handBackArmed = 0;
        // write, tcsetattr and raise: each is safe in a signal handler. A failure of
        // write or tcsetattr (the terminal has gone) leaves nothing to hand back, and
        // the raise below ends the program all the same.
        runtime::writeAll(handBack.fd, std::string_view(handBack.bytes, handBack.length));
        ::tcsetattr(handBack.fd, TCSANOW, &handBack.mode);
    }
    ::raise(signal);  // delivered, with the default action, as the handler returns
}

std::runtime_error systemFailure(const std::string& what) {
    return std::runtime_error(what + ": " + std::strerror(errno));
}

void handle(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    if (::sigaction(signal, &action, nullptr) != 0)
        throw systemFailure("cannot install the handler of signal " + std::to_string(signal));
}

void installFaultHandlers() {
    static bool installed = false;
    if (installed) return;
    stack_t stack{};
    stack.ss_sp = faultStack;
    stack.ss_size = sizeof faultStack;
    if (::sigaltstack(&stack, nullptr) != 0) throw systemFailure("cannot set up the stack of the fault handler");
    for (int fatal : kFatalSignals) handle(fatal, onFault, SA_RESETHAND | SA_ONSTACK);
    installed = true;
}

}  // namespace

void install() {
    // A write past the file-size limit then fails with EFBIG and reaches the error
    // handler like a full disk, instead of ending the program halfway through it.
    handle(SIGXFSZ, SIG_IGN, SA_RESTART);
    if (wakePipe[0] >= 0) return;
    openWakePipe(wakePipe, "that wakes the input wait on a signal");
    handle(SIGTERM, onTermination, SA_RESTART);
    handle(SIGHUP, onTermination, SA_RESTART);
    handle(SIGINT, onTermination, SA_RESTART);
    handle(SIGWINCH, onResize, SA_RESTART);
}

int wakeDescriptor() { return wakePipe[0]; }

void drainWake() {
    if (wakePipe[0] >= 0) emptyWakePipe(wakePipe[0]);
}

int termination() { return terminationSignal; }

bool takeResize() {
    if (resized == 0) return false;
    resized = 0;
    return true;
}

void armTerminalHandBack(int fd, std::string_view bytes, const termios& mode) {
    installFaultHandlers();
    handBackArmed = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    handBack.fd = fd;
    handBack.length = std::min(bytes.size(), kLongestHandBack);
    std::memcpy(handBack.bytes, bytes.data(), handBack.length);
    handBack.mode = mode;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    handBackArmed = 1;
}

void disarmTerminalHandBack() { handBackArmed = 0; }

}  // namespace griv::terminal::signals
