#pragma once
// The one owner of an open file descriptor, and the opening that never waits.
//
// A FileDescriptor closes its descriptor when it goes (and with it any flock the
// process holds through it). It moves, never copies, so a descriptor has exactly
// one owner at every moment.

#include <sys/types.h>

#include <string>

namespace griv::runtime {

class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(FileDescriptor&& other) noexcept : descriptor_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return descriptor_; }  // -1 when nothing is open
    bool isOpen() const { return descriptor_ >= 0; }
    explicit operator bool() const { return isOpen(); }
    void close();

private:
    int release() {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return descriptor;
    }
    int descriptor_ = -1;
};

// Opens `path` with `flags` (never O_TRUNC: a file is only emptied once it is
// known to be regular) and keeps it only when it is a regular file. The open does
// not wait: O_NONBLOCK is set for it, so a named pipe or a device cannot block the
// program, and cleared again afterwards. O_CLOEXEC always. On failure the result
// is closed and `error` holds the reason: the open's own errno, EISDIR for a
// directory, ENXIO for a pipe, socket or device (the code an open without waiting
// gives for a pipe nobody reads).
FileDescriptor openRegularFile(const std::string& path, int flags, int& error, mode_t mode = 0666);

// An exclusive advisory lock that does not wait (flock, interrupted calls
// repeated): 0, EWOULDBLOCK when another holder has it, or the system's error.
int lockExclusively(int descriptor);

}  // namespace griv::runtime
