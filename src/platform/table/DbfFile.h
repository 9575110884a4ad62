#pragma once
// One DBF table file on disk: its layout as read from the header, and the few
// writes the engine makes to it. The file is held under an exclusive advisory
// lock from open to close, so a second process cannot open it meanwhile.
//
// Problems are returned, never reported: the work areas turn them into the
// engine's own errors with the file's name.
//
// A table file is only ever a regular file: a directory, a named pipe or a device
// under its name is an open or create error, and nothing waits on it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/FileDescriptor.h"
#include "platform/table/DbfFormat.h"
#include "platform/table/Field.h"
#include "platform/table/FileProblem.h"

namespace griv::table {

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
    // Replaces the file at `path` by `bytes` in one step (runtime::replaceFile), so
    // that a process killed meanwhile leaves either the old or the new file; under a
    // symbolic link, the file it names is replaced and the link stays. A read-only
    // file or one that another program holds is refused. Where no side file can be
    // made, the file is emptied in place, and is afterwards the old table or the new one.
    static FileProblem create(const std::string& path, const std::string& bytes);

    // Opens and locks the file for reading and writing; reads its layout and
    // every whole record into `records` (count = records.size() / record length).
    FileProblem open(const std::string& path, DbfLayout& layout, std::string& records);

    // Writes bytes at an offset (records in place; an append all or nothing).
    FileProblem writeAt(std::size_t offset, const char* bytes, std::size_t size);
    // Reads bytes at an offset into `bytes`, which change only when all were read.
    FileProblem readAt(std::size_t offset, char* bytes, std::size_t size);
    // Writes the end-of-file mark at `endOffset`, cuts the file after it, and writes the header.
    FileProblem writeHeader(std::size_t endOffset, const std::array<unsigned char, dbf::kHeaderSize>& header);
    // Replaces the whole content in one step, keeping the lock (the pack); never in
    // place: without a side file the table stays as it was.
    FileProblem replaceContent(const std::string& bytes);

    void close() { file_.close(); }  // also releases the lock
    bool isOpen() const { return file_.isOpen(); }
    const std::string& path() const { return path_; }

private:
    runtime::FileDescriptor file_;
    std::string path_;
    std::size_t size_ = 0;  // the file's size as this engine last left it
};

}  // namespace griv::table
