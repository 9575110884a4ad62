#pragma once
// What the files of the table engine share byte by byte: little-endian unsigned
// numbers, read and written one byte at a time (never a struct laid over a
// buffer), and the end-of-file mark that closes a table file, a record list and
// may close an import file.
//
// `bytes` is anything indexed by byte from `at`: a pointer, an array, a string or
// a string view.

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace griv::table {

inline constexpr std::uint8_t kEndOfFileMark = 0x1A;

template <class Bytes>
std::uint16_t readUint16(const Bytes& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

template <class Bytes>
std::uint32_t readUint32(const Bytes& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(readUint16(bytes, at)) |
           (static_cast<std::uint32_t>(readUint16(bytes, at + 2)) << 16);
}

template <class Bytes>
void writeUint16(Bytes& bytes, std::size_t at, std::uint16_t value) {
    using Byte = std::remove_cvref_t<decltype(bytes[at])>;
    bytes[at] = static_cast<Byte>(value & 0xFF);
    bytes[at + 1] = static_cast<Byte>(value >> 8);
}

template <class Bytes>
void writeUint32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    writeUint16(bytes, at, static_cast<std::uint16_t>(value & 0xFFFF));
    writeUint16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace griv::table
