#pragma once
// One DBF table file on disk: its layout as read from the header, and the few
// writes the engine makes to it. The file is held under an exclusive advisory
// lock from open to close, so a second process cannot open it meanwhile.
//
// Problems are returned, never reported: the work areas turn them into the
// engine's own errors with the file's name.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/table/DbfFormat.h"
#include "platform/table/WorkAreas.h"

namespace griv::table {

struct FileProblem {
    enum class Kind {
        None,
        Missing,  // open: the file cannot be opened (osCode says why)
        Held,     // another program holds the file (its lock)
        Short,    // too short to hold its header
        Corrupt,  // a version byte of no DBF variant, an unknown field type, a header that lies
        TooLarge, // more than can be held in memory (or counted)
        Create,   // the file cannot be created or emptied
        Write,    // a write or a cut of the file failed
    };
    Kind kind = Kind::None;
    int osCode = 0;      // errno, when the system gave one
    std::string reason;  // what exactly was wrong (tests, never shown)

    explicit operator bool() const { return kind != Kind::None; }
};

// The shape of a table file as its header describes it.
struct DbfLayout {
    std::vector<Field> fields;
    std::vector<std::size_t> offsets;  // of each field within a record (after the deletion flag)
    std::size_t headerLength = 0;      // from the file: where record 1 starts
    std::size_t recordLength = 0;      // recomputed: 1 + the sum of the widths
    std::array<unsigned char, dbf::kHeaderSize> header{};  // the first 32 bytes as last read or written
    std::string descriptors;  // the bytes from 32 up to the header length, as read (the pack copies them)

    std::size_t recordOffset(std::uint32_t recordNumber) const {
        return headerLength + (recordNumber - 1) * recordLength;
    }
};

// Reads the layout from the bytes at the start of a file of `fileSize` bytes.
FileProblem parseLayout(const unsigned char* bytes, std::size_t available, std::size_t fileSize, DbfLayout& layout);

// The 32 header bytes for `count` records written today, keeping bytes 12..31 of
// the header last read (byte 28 only its lowest bit).
std::array<unsigned char, dbf::kHeaderSize> headerBytes(const DbfLayout& layout, std::uint32_t count,
                                                        const runtime::Date& today);

// A whole new empty table file: header, descriptors, 0x0D, 0x00, 0x1A.
std::string emptyTableBytes(const std::vector<Field>& fields, const runtime::Date& today);

class DbfFile {
public:
    DbfFile() = default;
    ~DbfFile();
    DbfFile(DbfFile&& other) noexcept;
    DbfFile& operator=(DbfFile&& other) noexcept;
    DbfFile(const DbfFile&) = delete;
    DbfFile& operator=(const DbfFile&) = delete;

    // Replaces the file at `path` by `bytes` in one step (a new file renamed over
    // it), so that a process killed meanwhile leaves either the old or the new
    // file. A read-only file or one that another program holds is refused.
    static FileProblem create(const std::string& path, const std::string& bytes);

    // Opens and locks the file for reading and writing; reads its layout and
    // every whole record into `records` (count = records.size() / record length).
    FileProblem open(const std::string& path, DbfLayout& layout, std::string& records);

    // Writes bytes at an offset (records in place; an append all or nothing).
    FileProblem writeAt(std::size_t offset, const char* bytes, std::size_t size);
    // Writes the end-of-file mark at `endOffset`, cuts the file after it, and writes the header.
    FileProblem writeHeader(std::size_t endOffset, const std::array<unsigned char, dbf::kHeaderSize>& header);
    // Replaces the whole content in one step, keeping the lock (the pack).
    FileProblem replaceContent(const std::string& bytes);

    void close();
    bool isOpen() const { return descriptor_ >= 0; }
    const std::string& path() const { return path_; }

private:
    int descriptor_ = -1;
    std::string path_;
    std::size_t size_ = 0;  // the file's size as this engine last left it
};

}  // namespace griv::table
