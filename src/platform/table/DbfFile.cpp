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

#include "platform/runtime/MemoryLimit.h"

namespace griv::table {
namespace {

using namespace dbf;

// Record numbers are ints, and the phantom record's number is the count plus 1.
constexpr std::size_t kMostRecords = static_cast<std::size_t>(std::numeric_limits<int>::max()) - 1;

FileProblem problem(FileProblem::Kind kind, int osCode, std::string reason) {
    return FileProblem{kind, osCode, std::move(reason)};
}

bool lockExclusively(int descriptor) {
    for (;;) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EINTR) return false;
    }
}

// Writes every byte or reports the system's error; 0 on success.
int writeAll(int descriptor, const char* bytes, std::size_t size, std::size_t offset) {
    while (size > 0) {
        const ssize_t written = ::pwrite(descriptor, bytes, size, static_cast<off_t>(offset));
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

// Reads up to `size` bytes; returns how many were read, or -1 with errno set.
ssize_t readAll(int descriptor, char* bytes, std::size_t size, std::size_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(descriptor, bytes + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

void closeQuietly(int descriptor) {
    if (descriptor >= 0) ::close(descriptor);
}

// The side file that a replacement is written to before it is renamed over the table.
std::string replacementPath(const std::string& path) { return path + ".new"; }

// Writes `bytes` to a new file beside `path` and renames it over `path`. The new
// file is locked before the rename, so nobody can open it between. Returns the
// new file's descriptor (still locked), or -1 with errno set; `sideFileMade` tells
// whether the side file could be made at all (a full disk makes it, then fails).
int writeReplacement(const std::string& path, const std::string& bytes, mode_t mode, bool keepMode,
                     bool& sideFileMade) {
    const std::string side = replacementPath(path);
    const int descriptor = ::open(side.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    sideFileMade = descriptor >= 0;
    if (descriptor < 0) return -1;
    int error = 0;
    if (keepMode && ::fchmod(descriptor, mode) != 0) error = errno;
    if (error == 0 && !lockExclusively(descriptor)) error = errno;
    if (error == 0) error = writeAll(descriptor, bytes.data(), bytes.size(), 0);
    if (error == 0 && ::rename(side.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::close(descriptor);
        ::unlink(side.c_str());
        errno = error;
        return -1;
    }
    return descriptor;
}

}  // namespace

FileProblem parseLayout(const unsigned char* bytes, std::size_t available, std::size_t fileSize, DbfLayout& layout) {
    if (fileSize < kHeaderSize || available < kHeaderSize) {
        return problem(FileProblem::Kind::Short, 0, "shorter than a header");
    }
    if (!isKnownVersion(bytes[kVersionOffset])) return problem(FileProblem::Kind::Corrupt, 0, "unknown version byte");
    const std::size_t headerLength = readUint16(bytes + kHeaderLengthOffset);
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
    writeUint32(header.data() + kRecordCountOffset, count);
    writeUint16(header.data() + kHeaderLengthOffset,
                static_cast<std::uint16_t>(std::min(layout.headerLength, kMaximumHeaderLength)));
    writeUint16(header.data() + kRecordLengthOffset,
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
    out[layout.headerLength] = kEndOfFile;
    return bytes;
}

DbfFile::~DbfFile() { close(); }

DbfFile::DbfFile(DbfFile&& other) noexcept
    : descriptor_(other.descriptor_), path_(std::move(other.path_)), size_(other.size_) {
    other.descriptor_ = -1;
}

DbfFile& DbfFile::operator=(DbfFile&& other) noexcept {
    if (this != &other) {
        close();
        descriptor_ = other.descriptor_;
        path_ = std::move(other.path_);
        size_ = other.size_;
        other.descriptor_ = -1;
    }
    return *this;
}

void DbfFile::close() {
    closeQuietly(descriptor_);  // also releases the lock
    descriptor_ = -1;
}

FileProblem DbfFile::create(const std::string& path, const std::string& bytes) {
    // The old file, if any, must be writable and not held by anybody; it stays
    // locked by us until the new one has taken its place.
    const int existing = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (existing < 0 && errno != ENOENT) return problem(FileProblem::Kind::Create, errno, "cannot write the file");
    struct stat status {};
    if (existing >= 0) {
        if (!lockExclusively(existing)) {
            const int error = errno;
            ::close(existing);
            return problem(error == EWOULDBLOCK ? FileProblem::Kind::Held : FileProblem::Kind::Create, error,
                           "held by another program");
        }
        ::fstat(existing, &status);
    }
    bool sideFileMade = false;
    const int replacement = writeReplacement(path, bytes, status.st_mode & 07777, existing >= 0, sideFileMade);
    if (replacement >= 0) {
        ::close(replacement);
        closeQuietly(existing);
        return {};
    }
    // A side file that was made but could not be written (a full disk): emptying
    // the old file in place would fail the same way and lose it, so it stays.
    if (sideFileMade) {
        const int error = errno;
        closeQuietly(existing);
        return problem(FileProblem::Kind::Create, error, "cannot write the new file");
    }
    // No new file can be made beside it (a directory we may not write): empty
    // the file in place instead.
    int descriptor = existing;
    if (descriptor < 0) descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) return problem(FileProblem::Kind::Create, errno, "cannot create the file");
    int error = ::ftruncate(descriptor, 0) == 0 ? 0 : errno;
    if (error == 0) error = writeAll(descriptor, bytes.data(), bytes.size(), 0);
    ::close(descriptor);
    if (error != 0) return problem(FileProblem::Kind::Create, error, "cannot write the new file");
    return {};
}

FileProblem DbfFile::open(const std::string& path, DbfLayout& layout, std::string& records) {
    close();
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0) return problem(FileProblem::Kind::Missing, errno, "cannot open the file");
    if (!lockExclusively(descriptor)) {
        const int error = errno;
        ::close(descriptor);
        return problem(error == EWOULDBLOCK ? FileProblem::Kind::Held : FileProblem::Kind::Missing, error,
                       "held by another program");
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        const int error = errno;
        ::close(descriptor);
        return problem(FileProblem::Kind::Missing, error, "not a regular file");
    }
    const auto fileSize = static_cast<std::size_t>(status.st_size);

    // The header is at most 65,535 bytes: read that much at once, then the records.
    std::string head(std::min(fileSize, dbf::kMaximumHeaderLength), '\0');
    const ssize_t got = readAll(descriptor, head.data(), head.size(), 0);
    if (got < 0) {
        const int error = errno;
        ::close(descriptor);
        return problem(FileProblem::Kind::Short, error, "cannot read the header");
    }
    DbfLayout read;
    const FileProblem bad = parseLayout(reinterpret_cast<const unsigned char*>(head.data()),
                                        static_cast<std::size_t>(got), fileSize, read);
    if (bad) {
        ::close(descriptor);
        return bad;
    }
    // The records are held in memory: a count the engine cannot number, or more
    // bytes than the computer holds, is refused before anything is allocated.
    const std::size_t count = (fileSize - read.headerLength) / read.recordLength;
    if (count > kMostRecords || !runtime::fitsInMemory(count * read.recordLength)) {
        ::close(descriptor);
        return problem(FileProblem::Kind::TooLarge, EFBIG, "too many records to hold");
    }
    std::string body;
    try {
        body.resize(count * read.recordLength);
    } catch (const std::bad_alloc&) {
        ::close(descriptor);
        return problem(FileProblem::Kind::TooLarge, ENOMEM, "no memory for the records");
    }
    const ssize_t gotBody = readAll(descriptor, body.data(), body.size(), read.headerLength);
    if (gotBody < 0 || static_cast<std::size_t>(gotBody) != body.size()) {
        const int error = gotBody < 0 ? errno : 0;
        ::close(descriptor);
        return problem(FileProblem::Kind::Short, error, "cannot read the records");
    }
    descriptor_ = descriptor;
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
        if (readAll(descriptor_, previous.data(), previous.size(), offset) != static_cast<ssize_t>(previous.size())) {
            return problem(FileProblem::Kind::Write, errno, "cannot read before writing");
        }
    }
    const int error = writeAll(descriptor_, bytes, size, offset);
    if (error == 0) {
        size_ = std::max(size_, offset + size);
        return {};
    }
    if (offset + size > size_) {
        [[maybe_unused]] const int cut = ::ftruncate(descriptor_, static_cast<off_t>(size_));
        writeAll(descriptor_, previous.data(), previous.size(), offset);  // within the old size: no new room needed
    }
    return problem(FileProblem::Kind::Write, error, "cannot write");
}

FileProblem DbfFile::writeHeader(std::size_t endOffset, const std::array<unsigned char, kHeaderSize>& header) {
    const char mark = static_cast<char>(kEndOfFile);
    int error = writeAll(descriptor_, &mark, 1, endOffset);
    if (error == 0 && ::ftruncate(descriptor_, static_cast<off_t>(endOffset + 1)) != 0) error = errno;
    if (error == 0) error = writeAll(descriptor_, reinterpret_cast<const char*>(header.data()), header.size(), 0);
    if (error != 0) return problem(FileProblem::Kind::Write, error, "cannot write the header");
    size_ = endOffset + 1;
    return {};
}

FileProblem DbfFile::replaceContent(const std::string& bytes) {
    struct stat status {};
    ::fstat(descriptor_, &status);
    bool sideFileMade = false;
    const int replacement = writeReplacement(path_, bytes, status.st_mode & 07777, true, sideFileMade);
    if (replacement >= 0) {
        ::close(descriptor_);
        descriptor_ = replacement;
        size_ = bytes.size();
        return {};
    }
    // A full disk: a rewrite in place would stop halfway through the records.
    if (sideFileMade) return problem(FileProblem::Kind::Write, errno, "cannot write the new file");
    // No side file possible: rewrite in place.
    int error = writeAll(descriptor_, bytes.data(), bytes.size(), 0);
    if (error == 0 && ::ftruncate(descriptor_, static_cast<off_t>(bytes.size())) != 0) error = errno;
    if (error != 0) return problem(FileProblem::Kind::Write, error, "cannot rewrite the file");
    size_ = bytes.size();
    return {};
}

}  // namespace griv::table
