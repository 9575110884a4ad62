/*
 * Binds the generic write and read loops to the descriptor calls. write and read move the
 * descriptor's own offset, so their lambdas ignore the position argument, while pwrite and pread
 * take it as the file offset and leave the descriptor's offset alone. readToEnd is built on
 * readAll.
 */
#include "platform/runtime/WholeTransfers.h"

#include <unistd.h>

namespace griv::runtime {

int writeAll(int descriptor, std::string_view bytes) {
    return writeAllWith([descriptor](const char* data, std::size_t size,
                                     std::size_t) { return ::write(descriptor, data, size); },
                        bytes.data(), bytes.size());
}

int writeAllAt(int descriptor, std::string_view bytes, std::size_t offset) {
    return writeAllWith([descriptor](const char* data, std::size_t size, std::size_t at) {
        return ::pwrite(descriptor, data, size, static_cast<off_t>(at));
    }, bytes.data(), bytes.size(), offset);
}

ReadResult readAll(int descriptor, char* bytes, std::size_t size) {
    return readAllWith([descriptor](char* data, std::size_t count,
                                    std::size_t) { return ::read(descriptor, data, count); },
                       bytes, size);
}

ReadResult readAllAt(int descriptor, char* bytes, std::size_t size, std::size_t offset) {
    return readAllWith([descriptor](char* data, std::size_t count, std::size_t at) {
        return ::pread(descriptor, data, count, static_cast<off_t>(at));
    }, bytes, size, offset);
}

int readToEnd(int descriptor, std::string& bytes) {
    constexpr std::size_t kChunk = 65536;
    bytes.clear();
    for (;;) {
        const std::size_t start = bytes.size();
        bytes.resize(start + kChunk);
        const ReadResult got = readAll(descriptor, bytes.data() + start, kChunk);
        // Shrunk to what arrived before any return, so on an error the string still holds every
        // byte read before it.
        bytes.resize(start + got.count);
        if (got.error != 0) return got.error;
        // A short chunk is the end of the file: a 100,000-byte file gives 65,536, then 34,464, and
        // stops; a file of an exact multiple costs one more read that gets 0.
        if (got.count < kChunk) return 0;
    }
}

}  // namespace griv::runtime
