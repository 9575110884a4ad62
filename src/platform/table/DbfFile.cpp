#include "platform/table/DbfFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <new>
#include <optional>

#include "platform/runtime/FileReplacement.h"
#include "platform/runtime/MemoryLimit.h"
#include "platform/runtime/WholeTransfers.h"
#include "platform/table/FileBytes.h"

namespace griv::table {
namespace {

using namespace dbf;

// Record numbers are ints, and the phantom record's number is the count plus 1.
constexpr std::size_t kMostRecords = static_cast<std::size_t>(std::numeric_limits<int>::max()) - 1;

FileProblem problem(FileProblem::Kind kind, int osCode, std::string reason) {
    return FileProblem{kind, osCode, std::move(reason)};
}

FileProblem heldOr(FileProblem::Kind otherwise, int error) {
    return problem(error == EWOULDBLOCK ? FileProblem::Kind::Held : otherwise, error, "held by another program");
}

// An open table of `oldSize` bytes emptied in place: the new bytes are written over
// its start, the file is cut after them and flushed to the disk. Every old byte is
// kept in memory first (an old file too large for that is left untouched), so when
// the write, the cut or the flush fails, the old bytes are written back whole, the
// file is cut to its old size again and flushed: it is the old table byte for
// byte. Only a disk that fails the putting back as well leaves something else.
FileProblem overwriteWhole(int descriptor, std::size_t oldSize, const std::string& bytes) {
    if (!runtime::fitsInMemory(oldSize)) {
        return problem(FileProblem::Kind::Create, ENOMEM, "old file larger than memory");
    }
    std::string previous;
    try {
        previous.resize(oldSize);
    } catch (const std::bad_alloc&) {
        return problem(FileProblem::Kind::Create, ENOMEM, "no memory to keep the old file");
    }
    const runtime::ReadResult got = runtime::readAllAt(descriptor, previous.data(), previous.size(), 0);
    if (got.error != 0 || got.count != previous.size()) {
        return problem(FileProblem::Kind::Create, got.error, "cannot read before writing");
    }
    int error = runtime::writeAllAt(descriptor, bytes, 0);
    if (error == 0 && ::ftruncate(descriptor, static_cast<off_t>(bytes.size())) != 0) error = errno;
    if (error == 0) error = runtime::flushToDisk(descriptor);
    if (error == 0) return {};
    // Putting back needs no new room: the old bytes lie within the old size.
    bool restored = runtime::writeAllAt(descriptor, previous, 0) == 0;
    restored = ::ftruncate(descriptor, static_cast<off_t>(oldSize)) == 0 && restored;
    restored = runtime::flushToDisk(descriptor) == 0 && restored;
    return problem(FileProblem::Kind::Create, error,
                   restored ? "cannot write the new file" : "cannot write the new file nor restore the old one");
}

// Emptying in place, for a file that exists.
FileProblem emptyInPlace(int descriptor, const std::string& bytes) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return problem(FileProblem::Kind::Create, errno, "cannot stat");
    return overwriteWhole(descriptor, static_cast<std::size_t>(status.st_size), bytes);
}

// A new file made in place: removed again should it not be written whole.
FileProblem createInPlace(const std::string& path, const std::string& bytes) {
    int error = 0;
    const runtime::FileDescriptor created =
        runtime::openRegularFile(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, error);
    if (!created) return problem(FileProblem::Kind::Create, error, "cannot create the file");
    error = runtime::writeAllAt(created.get(), bytes, 0);
    if (error == 0) error = runtime::flushToDisk(created.get());
    if (error == 0) return {};
    // The file was made just now by this call: removing it touches nothing else.
    // Should that fail too, the create error is reported all the same.
    ::unlink(path.c_str());
    return problem(FileProblem::Kind::Create, error, "cannot write the new file");
}

}  // namespace

FileProblem parseLayout(const unsigned char* bytes, std::size_t available, std::size_t fileSize, DbfLayout& layout) {
    if (fileSize < kHeaderSize || available < kHeaderSize) {
        return problem(FileProblem::Kind::Short, 0, "shorter than a header");
    }
    if (!isKnownVersion(bytes[kVersionOffset])) return problem(FileProblem::Kind::Corrupt, 0, "unknown version byte");
    const std::size_t headerLength = readUint16(bytes, kHeaderLengthOffset);
    if (headerLength < kHeaderSize + 1) return problem(FileProblem::Kind::Corrupt, 0, "header length below 33");
    if (headerLength > fileSize || headerLength > available) {
        return problem(FileProblem::Kind::Short, 0, "shorter than its header length");
    }

    DbfLayout result;
    std::copy(bytes, bytes + kHeaderSize, result.header.begin());
    result.headerLength = headerLength;
    const std::size_t maximumDescriptors = (headerLength - kHeaderSize) / kDescriptorSize;
    std::size_t offset = 0;
    for (std::size_t i = 0; i < maximumDescriptors; ++i) {
        const unsigned char* descriptor = bytes + kFirstDescriptorOffset + i * kDescriptorSize;
        if (descriptor[0] == kHeaderTerminator) break;
        Field field;
        for (std::size_t c = 0; c < kFieldNameMaximum && descriptor[c] != 0; ++c) {
            field.name.push_back(static_cast<char>(descriptor[c]));
        }
        field.type = static_cast<char>(descriptor[kFieldTypeOffset]);
        if (field.type == 'C') {
            field.width = descriptor[kFieldWidthOffset] + 256 * descriptor[kFieldDecimalsOffset];
            field.decimals = 0;
        } else if (field.type == 'N') {
            field.width = descriptor[kFieldWidthOffset];
            field.decimals = descriptor[kFieldDecimalsOffset];
        } else {
            return problem(FileProblem::Kind::Corrupt, 0, "unknown field type");
        }
        result.offsets.push_back(kDeletionFlagSize + offset);
        offset += static_cast<std::size_t>(field.width);
        result.fields.push_back(std::move(field));
    }
    if (result.fields.empty()) return problem(FileProblem::Kind::Corrupt, 0, "no fields");
    result.recordLength = kDeletionFlagSize + offset;
    result.descriptors.assign(reinterpret_cast<const char*>(bytes) + kHeaderSize, headerLength - kHeaderSize);
    layout = std::move(result);
    return {};
}

std::array<unsigned char, kHeaderSize> headerBytes(const DbfLayout& layout, std::uint32_t count,
                                                   const runtime::Date& today) {
    std::array<unsigned char, kHeaderSize> header = layout.header;
    header[kFlagsByteOffset] &= kFlagsByteKeptBits;
    header[kVersionOffset] = kVersion;
    header[kDateOffset] = static_cast<unsigned char>(std::clamp(today.year - 1900, 0, 255));
    header[kDateOffset + 1] = static_cast<unsigned char>(std::clamp(today.month, 0, 255));
    header[kDateOffset + 2] = static_cast<unsigned char>(std::clamp(today.day, 0, 255));
    writeUint32(header, kRecordCountOffset, count);
    writeUint16(header, kHeaderLengthOffset,
                static_cast<std::uint16_t>(std::min(layout.headerLength, kMaximumHeaderLength)));
    writeUint16(header, kRecordLengthOffset,
                static_cast<std::uint16_t>(std::min(layout.recordLength, kMaximumRecordLength)));
    return header;
}

std::string emptyTableBytes(const std::vector<Field>& fields, const runtime::Date& today) {
    DbfLayout layout;
    layout.headerLength = headerLengthFor(fields.size());
    layout.recordLength = kDeletionFlagSize;
    for (const Field& field : fields) layout.recordLength += static_cast<std::size_t>(field.width);

    std::string bytes(layout.headerLength + 1, '\0');  // header, descriptors, 0x0D 0x00, 0x1A
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    const auto header = headerBytes(layout, 0, today);
    std::copy(header.begin(), header.end(), out);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        unsigned char* descriptor = out + kFirstDescriptorOffset + i * kDescriptorSize;
        const Field& field = fields[i];
        for (std::size_t c = 0; c < field.name.size() && c < kFieldNameMaximum; ++c) {
            descriptor[c] = static_cast<unsigned char>(field.name[c]);
        }
        descriptor[kFieldTypeOffset] = static_cast<unsigned char>(field.type);
        descriptor[kFieldWidthOffset] = static_cast<unsigned char>(field.width & 0xFF);
        descriptor[kFieldDecimalsOffset] =
            static_cast<unsigned char>(field.type == 'C' ? (field.width >> 8) & 0xFF : field.decimals);
    }
    const std::size_t terminator = kFirstDescriptorOffset + fields.size() * kDescriptorSize;
    out[terminator] = kHeaderTerminator;
    out[terminator + 1] = kHeaderTerminatorPad;
    out[layout.headerLength] = kEndOfFileMark;
    return bytes;
}

FileProblem DbfFile::create(const std::string& path, const std::string& bytes) {
    // The old file, if any, must be writable and not held by anybody; it stays
    // locked by us until the new one has taken its place.
    int error = 0;
    // Read and write: should it have to be emptied in place, its bytes are kept to put back.
    const runtime::FileDescriptor existing = runtime::openRegularFile(path, O_RDWR, error);
    if (!existing && error != ENOENT) return problem(FileProblem::Kind::Create, error, "cannot write the file");
    std::optional<mode_t> mode;
    if (existing) {
        if (const int locked = runtime::lockExclusively(existing.get()); locked != 0) {
            return heldOr(FileProblem::Kind::Create, locked);
        }
        struct stat status {};
        if (::fstat(existing.get(), &status) != 0) return problem(FileProblem::Kind::Create, errno, "cannot stat");
        mode = status.st_mode & 07777;
    }
    // A table under a symbolic link is the file the link names: that one is replaced, and the link stays.
    const runtime::Replacement replaced = runtime::replaceFile(runtime::linkedFilePath(path), bytes, mode);
    if (replaced.file) return {};
    // A side file that was made but could not be written (a full disk): emptying
    // the old file in place would fail the same way, so it stays.
    if (replaced.sideFileMade) return problem(FileProblem::Kind::Create, replaced.error, "cannot write the new file");
    // No new file can be made beside it (a directory in the side file's place, a
    // directory we may not write): the file is emptied in place instead.
    return existing ? emptyInPlace(existing.get(), bytes) : createInPlace(path, bytes);
}

FileProblem DbfFile::open(const std::string& path, DbfLayout& layout, std::string& records) {
    close();
    int error = 0;
    runtime::FileDescriptor file = runtime::openRegularFile(path, O_RDWR, error);
    if (!file) return problem(FileProblem::Kind::Missing, error, "cannot open the file");
    if (const int locked = runtime::lockExclusively(file.get()); locked != 0) {
        return heldOr(FileProblem::Kind::Missing, locked);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return problem(FileProblem::Kind::Missing, errno, "cannot stat");
    const auto fileSize = static_cast<std::size_t>(status.st_size);

    // The header is at most 65,535 bytes: read that much at once, then the records.
    std::string head(std::min(fileSize, dbf::kMaximumHeaderLength), '\0');
    const runtime::ReadResult got = runtime::readAllAt(file.get(), head.data(), head.size(), 0);
    if (got.error != 0) return problem(FileProblem::Kind::Short, got.error, "cannot read the header");
    DbfLayout read;
    const FileProblem bad =
        parseLayout(reinterpret_cast<const unsigned char*>(head.data()), got.count, fileSize, read);
    if (bad) return bad;
    // The records are held in memory: a count the engine cannot number, or more
    // bytes than the computer holds, is refused before anything is allocated.
    const std::size_t count = (fileSize - read.headerLength) / read.recordLength;
    if (count > kMostRecords || !runtime::fitsInMemory(count * read.recordLength)) {
        return problem(FileProblem::Kind::TooLarge, EFBIG, "too many records to hold");
    }
    std::string body;
    try {
        body.resize(count * read.recordLength);
    } catch (const std::bad_alloc&) {
        return problem(FileProblem::Kind::TooLarge, ENOMEM, "no memory for the records");
    }
    const runtime::ReadResult gotBody = runtime::readAllAt(file.get(), body.data(), body.size(), read.headerLength);
    if (gotBody.error != 0 || gotBody.count != body.size()) {
        return problem(FileProblem::Kind::Short, gotBody.error, "cannot read the records");
    }
    file_ = std::move(file);
    path_ = path;
    size_ = fileSize;
    layout = std::move(read);
    records = std::move(body);
    return {};
}

FileProblem DbfFile::writeAt(std::size_t offset, const char* bytes, std::size_t size) {
    // A write inside the file needs no new room. One that grows it (an append) is
    // all or nothing: should it stop halfway (a full disk), the bytes it overwrote
    // (the end-of-file mark) are put back and the file keeps its old size, so it
    // never ends in half a record or in a record without the mark after it.
    std::string previous;
    if (offset + size > size_ && offset < size_) {
        previous.resize(size_ - offset);
        const runtime::ReadResult got = runtime::readAllAt(file_.get(), previous.data(), previous.size(), offset);
        if (got.error != 0 || got.count != previous.size()) {
            return problem(FileProblem::Kind::Write, got.error, "cannot read before writing");
        }
    }
    const int error = runtime::writeAllAt(file_.get(), std::string_view(bytes, size), offset);
    if (error == 0) {
        size_ = std::max(size_, offset + size);
        return {};
    }
    if (offset + size > size_) {
        // The restore needs no new room (it lies within the old size). Should the cut
        // or the restore fail all the same, the write error is reported as ever: an
        // open counts only whole records, and a later header write (a close after
        // appends) puts the end mark back and cuts the file after it.
        const bool cut = ::ftruncate(file_.get(), static_cast<off_t>(size_)) == 0;
        const bool restored = runtime::writeAllAt(file_.get(), previous, offset) == 0;
        if (!cut || !restored) return problem(FileProblem::Kind::Write, error, "cannot write nor restore the old end");
    }
    return problem(FileProblem::Kind::Write, error, "cannot write");
}

FileProblem DbfFile::readAt(std::size_t offset, char* bytes, std::size_t size) {
    std::string read(size, '\0');
    const runtime::ReadResult got = runtime::readAllAt(file_.get(), read.data(), size, offset);
    if (got.error != 0 || got.count != size) return problem(FileProblem::Kind::Short, got.error, "cannot read back");
    std::copy(read.begin(), read.end(), bytes);
    return {};
}

FileProblem DbfFile::writeHeader(std::size_t endOffset, const std::array<unsigned char, kHeaderSize>& header) {
    const char mark = static_cast<char>(kEndOfFileMark);
    int error = runtime::writeAllAt(file_.get(), std::string_view(&mark, 1), endOffset);
    if (error == 0 && ::ftruncate(file_.get(), static_cast<off_t>(endOffset + 1)) != 0) error = errno;
    if (error == 0) {
        error = runtime::writeAllAt(
            file_.get(), std::string_view(reinterpret_cast<const char*>(header.data()), header.size()), 0);
    }
    if (error != 0) return problem(FileProblem::Kind::Write, error, "cannot write the header");
    size_ = endOffset + 1;
    return {};
}

FileProblem DbfFile::replaceContent(const std::string& bytes) {
    struct stat status {};
    if (::fstat(file_.get(), &status) != 0) return problem(FileProblem::Kind::Write, errno, "cannot stat");
    // Never in place: a rewrite that stopped halfway would splice records. A table
    // under a symbolic link is the file the link names, replaced beside it.
    runtime::Replacement replaced =
        runtime::replaceFile(runtime::linkedFilePath(path_), bytes, status.st_mode & 07777);
    if (!replaced.file) {
        return problem(FileProblem::Kind::Write, replaced.error,
                       replaced.sideFileMade ? "cannot write the new file" : "cannot make the new file");
    }
    file_ = std::move(replaced.file);
    size_ = bytes.size();
    return {};
}

}  // namespace griv::table
