#include "support/FailingSignalMask.h"

#include <signal.h>

#include <atomic>

namespace griv::testing {
namespace {

// The failure armed, if any: `error` is set before `armed` is, and read only after
// it was seen set.
struct ArmedFailure {
    std::atomic<bool> armed{false};
    int nth = 0;
    int error = 0;
    std::atomic<int> calls{0};
};

ArmedFailure armedFailure;

// The error this call is to fail with, or 0.
int failureNow() {
    ArmedFailure& armed = armedFailure;
    if (!armed.armed.load(std::memory_order_acquire)) return 0;
    return armed.calls.fetch_add(1) + 1 == armed.nth ? armed.error : 0;
}

}  // namespace

FailingSignalMask::FailingSignalMask(int nth, int error) {
    ArmedFailure& armed = armedFailure;
    armed.nth = nth;
    armed.error = error;
    armed.calls.store(0);
    armed.armed.store(true, std::memory_order_release);
}

FailingSignalMask::~FailingSignalMask() { armedFailure.armed.store(false, std::memory_order_release); }

int FailingSignalMask::calls() const { return armedFailure.calls.load(); }

}  // namespace griv::testing

// The stand-in the linker puts in place of the call (--wrap=NAME makes every
// reference to NAME one to __wrap_NAME, and __real_NAME the system's own).
extern "C" {
int __real_pthread_sigmask(int how, const sigset_t* set, sigset_t* previous);

int __wrap_pthread_sigmask(int how, const sigset_t* set, sigset_t* previous) {
    if (const int error = griv::testing::failureNow(); error != 0) return error;  // it returns its error
    return __real_pthread_sigmask(how, set, previous);
}
}
