#pragma once
// The calling thread's signal mask made impossible to set, for the console tests:
// the console test program is linked with the linker's --wrap for pthread_sigmask
// (CMakeLists.txt), so every call in it goes through the stand-in in
// FailingSignalMask.cpp. It passes each call on to the system's own, except the
// call a FailingSignalMask names: that one fails with the error given and changes
// nothing. griv itself is linked without it.

namespace griv::testing {

class FailingSignalMask {
public:
    // The `nth` call of pthread_sigmask from now on (1: the next one) fails with `error`.
    FailingSignalMask(int nth, int error);
    ~FailingSignalMask();
    FailingSignalMask(const FailingSignalMask&) = delete;
    FailingSignalMask& operator=(const FailingSignalMask&) = delete;

    // How many calls were made since.
    int calls() const;
};

}  // namespace griv::testing
