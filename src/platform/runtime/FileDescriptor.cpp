/*
 * Implements the moving and closing of the descriptor owner, an open that keeps only regular
 * files, and a flock attempt that never waits.
 */
#include "platform/runtime/FileDescriptor.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace griv::runtime {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    // On a self-move, close() would run first and release() would then hand back -1, leaving the
    // object with its file closed.
    if (this != &other) {
        close();
        descriptor_ = other.release();
    }
    return *this;
}

void FileDescriptor::close() {
    // The descriptor is gone after close whatever it returns (even on EINTR), so
    // it is never closed twice.
    if (descriptor_ >= 0) ::close(release());
}

FileDescriptor openRegularFile(const std::string& path, int flags, int& error, mode_t mode) {
    error = 0;
    FileDescriptor file(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode));
    if (!file) {
        error = errno;
        return file;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        error = errno;
    } else if (S_ISDIR(status.st_mode)) {
        error = EISDIR;
    } else if (!S_ISREG(status.st_mode)) {
        error = ENXIO;
    } else {
        // Clearing O_NONBLOCK once the file is known to be regular makes later reads and writes on
        // it wait as usual.
        const int kept = ::fcntl(file.get(), F_GETFL);
        if (kept < 0 || ::fcntl(file.get(), F_SETFL, kept & ~O_NONBLOCK) != 0) error = errno;
    }
    // Any failure after the open closes the file, so a non-zero error never comes with an open
    // descriptor.
    if (error != 0) file.close();
    return file;
}

int lockExclusively(int descriptor) {
    for (;;) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return 0;
        if (errno != EINTR) return errno;
    }
}

}  // namespace griv::runtime
