#pragma once
// Reading and writing whole byte ranges through a descriptor, with one rule for
// every file the program touches: an interrupted call (EINTR) is repeated, a short
// one goes on from where it stopped, and a write that writes nothing is an I/O
// error (EIO), so no loop can turn forever on a descriptor that takes no bytes.
//
// The loops take the system call as a function, so tests can stand in for it.

#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>

namespace griv::runtime {

// Writes every byte: 0, or the errno of the call that failed.
int writeAll(int descriptor, std::string_view bytes);
// The same at a file offset (pwrite); the descriptor's own offset stays.
int writeAllAt(int descriptor, std::string_view bytes, std::size_t offset);

struct ReadResult {
    std::size_t count = 0;  // bytes read: fewer than asked only at the end of the file or on an error
    int error = 0;          // 0, or the errno of the call that failed
};
// Reads `size` bytes, or as many as there are before the end of the file.
ReadResult readAll(int descriptor, char* bytes, std::size_t size);
ReadResult readAllAt(int descriptor, char* bytes, std::size_t size, std::size_t offset);
// Reads from the descriptor's offset to the end of the file into `bytes` (replacing
// what it held): 0, or the errno of the call that failed.
int readToEnd(int descriptor, std::string& bytes);

// The loops. `write(bytes, size, offset)` and `read(bytes, size, offset)` behave as
// write/pwrite and read/pread do (a count, or -1 with errno set); `offset` is where
// the range has got to, counted from the `offset` given.
template <typename WriteFunction>
int writeAllWith(WriteFunction&& write, const char* bytes, std::size_t size, std::size_t offset = 0) {
    while (size > 0) {
        const ssize_t written = write(bytes, size, offset);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (written == 0) return EIO;
        bytes += written;
        size -= static_cast<std::size_t>(written);
        offset += static_cast<std::size_t>(written);
    }
    return 0;
}

template <typename ReadFunction>
ReadResult readAllWith(ReadFunction&& read, char* bytes, std::size_t size, std::size_t offset = 0) {
    ReadResult result;
    while (result.count < size) {
        const ssize_t got = read(bytes + result.count, size - result.count, offset + result.count);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.error = errno;
            break;
        }
        if (got == 0) break;
        result.count += static_cast<std::size_t>(got);
    }
    return result;
}

}  // namespace griv::runtime
