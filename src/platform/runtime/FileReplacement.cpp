#include "platform/runtime/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/runtime/WholeTransfers.h"

namespace griv::runtime {
namespace {

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable. It has already taken effect, so a failure here
// cannot be undone or reported as the old file kept: it is left alone (some file
// systems cannot flush a directory at all and say EINVAL).
void flushDirectoryOf(const std::string& path) {
    const FileDescriptor directory(::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory) flushToDisk(directory.get());
}

}  // namespace

int flushToDisk(int descriptor) {
    while (::fsync(descriptor) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

std::string sideFilePath(const std::string& path) { return path + ".new"; }

Replacement replaceFile(const std::string& path, std::string_view bytes, std::optional<mode_t> mode) {
    Replacement result;
    const std::string side = sideFilePath(path);
    ::unlink(side.c_str());  // should it fail, the exclusive create below says why
    result.file = openRegularFile(side, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, result.error);
    result.sideFileMade = result.file.isOpen();
    if (!result.file) return result;
    int& error = result.error;
    if (mode && ::fchmod(result.file.get(), *mode) != 0) error = errno;
    if (error == 0) error = lockExclusively(result.file.get());
    if (error == 0) error = writeAllAt(result.file.get(), bytes, 0);
    if (error == 0) error = flushToDisk(result.file.get());
    if (error == 0 && ::rename(side.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        result.file.close();
        // The side file is this call's own, just made: removing it cannot touch
        // anything else, and should it fail, the next replacement removes it.
        ::unlink(side.c_str());
        return result;
    }
    flushDirectoryOf(path);
    return result;
}

Replacement replaceOrWriteInPlace(const std::string& path, const FileDescriptor& old, std::string_view bytes) {
    std::optional<mode_t> mode;
    struct stat status {};
    if (old) {
        if (::fstat(old.get(), &status) != 0) {
            Replacement unknown;
            unknown.error = errno;
            return unknown;
        }
        mode = status.st_mode & 07777;
    }
    Replacement result = replaceFile(path, bytes, mode);
    const bool writableInPlace = old && S_ISREG(status.st_mode) && status.st_nlink == 1;
    if (result.sideFileMade || !writableInPlace) return result;
    // Should the old file not even be emptied, the side file's error stays the answer.
    if (::ftruncate(old.get(), 0) != 0) return result;
    result.emptiedInPlace = true;
    result.error = writeAllAt(old.get(), bytes, 0);
    if (result.error == 0) result.error = flushToDisk(old.get());
    return result;
}

std::string linkedFilePath(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : path;
}

}  // namespace griv::runtime
