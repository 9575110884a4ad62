#pragma once
// Running a piece of a test in a child process under an address-space limit
// (RLIMIT_AS, as `ulimit -v` sets it), so that the test process itself keeps its memory.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace griv::testing {

// The address space this process takes now, in bytes; 0 when it cannot be read.
inline rlim_t addressSpaceInUse() {
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

// Limits this process's address space to what it takes now and `room` bytes more;
// false when the limit cannot be set.
inline bool limitAddressSpace(rlim_t room) {
    const rlim_t now = addressSpaceInUse();
    const rlimit limit{now + room, RLIM_INFINITY};
    return now != 0 && ::setrlimit(RLIMIT_AS, &limit) == 0;
}

// Runs `body` in a child process whose address space may grow by `room` bytes at
// most; the child's exit code (100: no limit could be set, 102: an exception
// escaped), or -1 when it did not exit (a crash, a kill).
inline int inChildWithLittleMemory(std::size_t room, const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (!limitAddressSpace(room)) ::_exit(100);
        int code = 101;
        try {
            code = body();
        } catch (...) {
            code = 102;  // the failure escaped
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An address limit does not go with the address sanitizer, which reserves terabytes.
constexpr bool addressSanitizerBuild() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}

}  // namespace griv::testing
