#pragma once
// The bytes of a DBF table file, named once for the reader and the writer.
//
//   offset                      size  content
//   0                           1     version: 0x03 (no memo fields)
//   1                           3     date of the last header write: year - 1900, month, day
//   4                           4     record count (not trusted on open: the size decides)
//   8                           2     header length = 32 + 32 x fields + 2
//   10                          2     record length = 1 + sum of widths (recomputed on open)
//   12                          20    zero in files we create; kept from foreign files
//                                     (byte 28 keeps only its lowest bit)
//   32 + 32 x i                 32    field descriptor i:
//       +0   11  name, upper case, at most 10 characters, 0x00-filled
//       +11  1   type letter "C" or "N"
//       +12  4   0
//       +16  1   width (C: low byte)
//       +17  1   N: decimals; C: high byte of the width
//       +18  14  0
//   32 + 32 x fields            2     0x0D, 0x00 (counted in the header length)
//   header length + (n-1) x L   L     record n: deletion flag (" " or "*"), then the fields
//   after the last record       1     0x1A, the end-of-file mark, and nothing else
//
// Multi-byte numbers are little-endian and unsigned (FileBytes.h); the end-of-file
// mark is kEndOfFileMark there.

#include <cstddef>
#include <cstdint>

namespace griv::table::dbf {

inline constexpr std::size_t kHeaderSize = 32;
inline constexpr std::size_t kVersionOffset = 0;
inline constexpr std::size_t kDateOffset = 1;  // three bytes: year - 1900, month, day
inline constexpr std::size_t kRecordCountOffset = 4;
inline constexpr std::size_t kHeaderLengthOffset = 8;
inline constexpr std::size_t kRecordLengthOffset = 10;
inline constexpr std::size_t kFlagsByteOffset = 28;  // of which only the lowest bit survives
inline constexpr std::uint8_t kFlagsByteKeptBits = 0x01;

inline constexpr std::size_t kDescriptorSize = 32;
inline constexpr std::size_t kFirstDescriptorOffset = kHeaderSize;
inline constexpr std::size_t kFieldNameSize = 11;  // byte 10 always 0x00
inline constexpr std::size_t kFieldNameMaximum = 10;
inline constexpr std::size_t kFieldTypeOffset = 11;
inline constexpr std::size_t kFieldWidthOffset = 16;
inline constexpr std::size_t kFieldDecimalsOffset = 17;  // N: decimals; C: high byte of the width

inline constexpr std::uint8_t kHeaderTerminator = 0x0D;
inline constexpr std::uint8_t kHeaderTerminatorPad = 0x00;
inline constexpr std::size_t kHeaderTerminatorSize = 2;

inline constexpr std::uint8_t kVersion = 0x03;
inline constexpr char kLiveFlag = ' ';
inline constexpr char kDeletedFlag = '*';
inline constexpr std::size_t kDeletionFlagSize = 1;

inline constexpr int kMaximumNumericWidth = 255;
inline constexpr int kMaximumTextWidth = 0xFFFF;
inline constexpr std::size_t kMaximumRecordLength = 0xFFFF;
inline constexpr std::size_t kMaximumHeaderLength = 0xFFFF;

inline constexpr std::size_t headerLengthFor(std::size_t fieldCount) {
    return kHeaderSize + kDescriptorSize * fieldCount + kHeaderTerminatorSize;
}

// The version bytes of the DBF variants; anything else is not a DBF file.
inline constexpr bool isKnownVersion(std::uint8_t version) {
    switch (version) {
        case 0x02: case 0x03: case 0x04: case 0x05: case 0x30: case 0x31: case 0x32:
        case 0x43: case 0x63: case 0x7B: case 0x83: case 0x8B: case 0x8E: case 0xCB:
        case 0xE5: case 0xF5: case 0xFB:
            return true;
        default:
            return false;
    }
}

}  // namespace griv::table::dbf
