// The runtime's file layer: the owning descriptor, the whole reads and writes with
// their rules for EINTR, short counts and a write that writes nothing, and the open
// that never waits and keeps regular files only.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/FileDescriptor.h"
#include "platform/runtime/WholeTransfers.h"
#include "support/Session.h"

namespace griv::testing {
namespace {

using runtime::FileDescriptor;

// Tells whether a descriptor number still refers to an open file: F_GETFD fails with -1 once it is
// closed, which is how the ownership test sees a close happen.
bool isOpenDescriptor(int descriptor) { return ::fcntl(descriptor, F_GETFD) != -1; }

// A stand-in for write/pwrite: each call takes at most `most` bytes and records where
// it was asked to write; the calls listed in `failures` fail with that errno instead.
struct ScriptedWrite {
    ScriptedWrite(std::size_t mostPerCall, std::vector<std::pair<int, int>> failing)
        : most(mostPerCall), failures(std::move(failing)) {}
    // Upper bound on the bytes one successful call accepts; a value below the request size forces
    // short writes.
    std::size_t most;
    std::vector<std::pair<int, int>> failures;  // (call number from 0 or -1 for every call, errno; 0: returns 0)
    // Bytes accepted so far, in call order; only successful calls append, so a failing call leaves
    // nothing here.
    std::string written;
    // Offset passed to each successful call; failed calls add nothing, so the list shows where the
    // loop resumed after each partial write.
    std::vector<std::size_t> offsets;
    int calls = 0;

    // Every call takes the next number, failed ones included, so the failure entries count
    // attempts, retries among them.
    ssize_t operator()(const char* bytes, std::size_t size, std::size_t offset) {
        const int call = calls++;
        // The first matching entry decides the call; an entry numbered -1 matches every call, so
        // {-1, 0} makes every call return 0.
        for (const auto& [number, error] : failures) {
            if (number != call && number != -1) continue;
            if (error == 0) return 0;
            errno = error;
            return -1;
        }
        // A short write: with most 3 and an 8-byte request, only 3 bytes are taken and 3 is
        // returned.
        const std::size_t taken = std::min(size, most);
        offsets.push_back(offset);
        written.append(bytes, taken);
        return static_cast<ssize_t>(taken);
    }
};

TEST(WriteAll, AWriteThatWritesNothingIsAnInputOutputErrorNotAnEndlessLoop) {
    // A call that returns 0 forever: the loop must give up at once, not spin.
    ScriptedWrite write(1 << 20, {{-1, 0}});
    const std::string bytes = "record";
    // Wraps the scripted write so that a loop which kept retrying the zero count ends after 1000
    // calls instead of hanging the test.
    const auto guarded = [&](const char* data, std::size_t size, std::size_t offset) -> ssize_t {
        if (write.calls >= 1000) {  // a loop that kept asking: stop it with a different error
            errno = ENOSPC;
            return -1;
        }
        return write(data, size, offset);
    };
    // One zero-count call with bytes still left must become EIO; an ENOSPC result, or more than
    // one call, would show that the loop retried.
    EXPECT_EQ(runtime::writeAllWith(guarded, bytes.data(), bytes.size(), 0), EIO);
    EXPECT_EQ(write.calls, 1);
}

TEST(WriteAll, InterruptedAndShortWritesGoOnFromWhereTheyStopped) {
    // Trace: call 0 fails with EINTR, call 1 writes "abc" at 100, call 2 fails with EINTR, call 3
    // writes "def" at 103, and call 4 writes "gh" at 106, so EINTR retries without moving the
    // offset.
    ScriptedWrite write(3, {{0, EINTR}, {2, EINTR}});
    const std::string bytes = "abcdefgh";
    EXPECT_EQ(runtime::writeAllWith(write, bytes.data(), bytes.size(), 100), 0);
    EXPECT_EQ(write.written, bytes);
    EXPECT_EQ(write.offsets, (std::vector<std::size_t>{100, 103, 106}));
}

TEST(WriteAll, TheFirstRealErrorIsReturnedAsItIs) {
    // Call 0 writes "abcd"; call 1 fails with ENOSPC, which is returned at once with no retry, so
    // there are exactly two calls.
    ScriptedWrite write(4, {{1, ENOSPC}});
    const std::string bytes = "abcdefgh";
    EXPECT_EQ(runtime::writeAllWith(write, bytes.data(), bytes.size(), 0), ENOSPC);
    EXPECT_EQ(write.written, "abcd");
    EXPECT_EQ(write.calls, 2);
}

TEST(ReadAll, InterruptedAndShortReadsGoOnAndTheEndOfTheFileStopsThem) {
    const std::string source = "0123456789";
    int calls = 0;
    // Hands out at most 4 bytes per call and fails call 1 with EINTR: reads give "0123", EINTR,
    // "4567", "89", then 0 at offset 10, which ends the loop before the 16-byte buffer is full.
    auto read = [&](char* bytes, std::size_t size, std::size_t offset) -> ssize_t {
        if (calls++ == 1) {
            errno = EINTR;
            return -1;
        }
        if (offset >= source.size()) return 0;
        const std::size_t taken = std::min({size, std::size_t{4}, source.size() - offset});
        std::memcpy(bytes, source.data() + offset, taken);
        return static_cast<ssize_t>(taken);
    };
    std::string buffer(16, '.');
    const runtime::ReadResult got = runtime::readAllWith(read, buffer.data(), buffer.size(), 0);
    EXPECT_EQ(got.error, 0);
    EXPECT_EQ(got.count, source.size());
    EXPECT_EQ(buffer.substr(0, got.count), source);
}

TEST(ReadAll, AnErrorKeepsTheCountReadBeforeIt) {
    int calls = 0;
    // The first call yields one byte and every later call fails with EIO, so the result must carry
    // both the error and the one byte already read.
    auto read = [&](char* bytes, std::size_t, std::size_t) -> ssize_t {
        if (calls++ > 0) {
            errno = EIO;
            return -1;
        }
        bytes[0] = 'x';
        return 1;
    };
    char buffer[4];
    const runtime::ReadResult got = runtime::readAllWith(read, buffer, sizeof buffer, 0);
    EXPECT_EQ(got.error, EIO);
    EXPECT_EQ(got.count, 1u);
}

TEST(WholeTransfers, PositionedAndSequentialOnARealFile) {
    TemporaryDirectory directory;
    int error = 0;
    const FileDescriptor file = runtime::openRegularFile("file", O_RDWR | O_CREAT, error);
    ASSERT_TRUE(file) << std::strerror(error);
    // writeAll leaves the sequential offset at 6, and writeAllAt then overwrites bytes 2 and 3 in
    // place, giving "abXYef".
    EXPECT_EQ(runtime::writeAll(file.get(), "abcdef"), 0);
    EXPECT_EQ(runtime::writeAllAt(file.get(), "XY", 2), 0);
    EXPECT_EQ(runtime::writeAll(file.get(), "gh"), 0);  // the sequential offset did not move with pwrite
    EXPECT_EQ(readFile("file"), "abXYefgh");
    char part[3];
    // Asking for 3 bytes at offset 6 yields only 2 because the file ends at 8; the returned count,
    // not the buffer size, bounds the string.
    const runtime::ReadResult got = runtime::readAllAt(file.get(), part, sizeof part, 6);
    EXPECT_EQ(std::string(part, got.count), "gh");
    ASSERT_EQ(::lseek(file.get(), 1, SEEK_SET), 1);
    std::string rest = "old";
    // rest starts as "old" yet ends holding only the bytes from offset 1 on, so readToEnd replaces
    // the string's contents and reads from the current sequential offset.
    EXPECT_EQ(runtime::readToEnd(file.get(), rest), 0);
    EXPECT_EQ(rest, "bXYefgh");
}

TEST(WholeTransfers, ReadToEndTakesAFileLargerThanOneChunk) {
    TemporaryDirectory directory;
    std::string bytes(200'000, '\0');
    // Multiplying by 7 and narrowing to char spreads the byte values over the whole range, zero
    // included, so embedded NUL bytes must survive the read.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    writeFile("big", bytes);
    int error = 0;
    const FileDescriptor file = runtime::openRegularFile("big", O_RDONLY, error);
    std::string read;
    EXPECT_EQ(runtime::readToEnd(file.get(), read), 0);
    EXPECT_EQ(read, bytes);
}

TEST(FileDescriptor, ClosesWhenItGoesAndMovesItsOwnership) {
    const int raw = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(raw, 0);
    {
        // Each move hands the one descriptor along; only the last owner, third, holds it when the
        // block ends, and it must be closed exactly then.
        FileDescriptor first(raw);
        FileDescriptor second(std::move(first));
        EXPECT_FALSE(first.isOpen());  // NOLINT: a moved-from owner holds nothing
        EXPECT_EQ(second.get(), raw);
        FileDescriptor third;
        third = std::move(second);
        EXPECT_EQ(third.get(), raw);
        EXPECT_TRUE(isOpenDescriptor(raw));
    }
    EXPECT_FALSE(isOpenDescriptor(raw));

    FileDescriptor reassigned(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    const int before = reassigned.get();
    // The new descriptor is opened while the old one is still held, so the two numbers differ and
    // a reused number cannot make the closed check below pass by accident.
    reassigned = FileDescriptor(::open("/dev/null", O_RDONLY | O_CLOEXEC));  // opened while `before` is open
    ASSERT_NE(reassigned.get(), before);
    EXPECT_FALSE(isOpenDescriptor(before));
    reassigned.close();
    EXPECT_FALSE(reassigned.isOpen());
}

class OpenRegularFile : public ::testing::Test {
protected:
    TemporaryDirectory directory;
    // Opens `name` with `flags` and gives the errno (0 when it opened a regular file).
    static int openError(const char* name, int flags) {
        // Starting at -1 means a call that left error untouched would fail the comparison with the
        // expected errno.
        int error = -1;
        const FileDescriptor file = runtime::openRegularFile(name, flags, error);
        // An owner must be returned open exactly when the error is 0, and closed otherwise.
        EXPECT_EQ(file.isOpen(), error == 0) << name;
        return error;
    }
};

TEST_F(OpenRegularFile, KeepsARegularFileWithoutTheNonBlockingFlag) {
    writeFile("table", "bytes");
    int error = 0;
    // Only O_RDWR is passed, yet the descriptor must come back in blocking mode and marked
    // close-on-exec.
    const FileDescriptor file = runtime::openRegularFile("table", O_RDWR, error);
    ASSERT_TRUE(file);
    const int flags = ::fcntl(file.get(), F_GETFL);
    EXPECT_EQ(flags & O_NONBLOCK, 0);
    EXPECT_NE(::fcntl(file.get(), F_GETFD) & FD_CLOEXEC, 0);
}

TEST_F(OpenRegularFile, RefusesEveryOtherKindOfFileWithoutWaiting) {
    std::filesystem::create_directory("folder");
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    // device is a link to a character device, so the open goes through the link and must still be
    // refused.
    ASSERT_EQ(::symlink("/dev/null", "device"), 0);
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "socket");
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    struct Case {
        const char* name;
        int flags;
        int error;
    };
    // A pipe that nobody reads would block a plain open for writing, and one that
    // nobody writes a plain open for reading.
    for (const Case& c : std::vector<Case>{{"folder", O_RDONLY, EISDIR},
                                           {"folder", O_RDWR, EISDIR},
                                           {"pipe", O_RDONLY, ENXIO},
                                           {"pipe", O_WRONLY, ENXIO},
                                           {"pipe", O_WRONLY | O_CREAT, ENXIO},
                                           {"pipe", O_RDWR, ENXIO},
                                           {"device", O_RDWR, ENXIO},
                                           {"socket", O_RDONLY, ENXIO},
                                           {"missing", O_RDONLY, ENOENT}}) {
        // Directories give EISDIR even for O_RDONLY; the pipe, device and socket give ENXIO for
        // each mode listed, including O_CREAT on the existing pipe; a missing name opened without
        // O_CREAT gives ENOENT.
        EXPECT_EQ(openError(c.name, c.flags), c.error) << c.name << " flags " << c.flags;
    }
    ::close(listening);
}

TEST_F(OpenRegularFile, ALinkIsNotFollowedWhenTheCallerSaysSo) {
    writeFile("target", "outside");
    ASSERT_EQ(::symlink("target", "link"), 0);
    // With O_NOFOLLOW a final symbolic link fails with ELOOP; without it, the link is followed to
    // the regular file and the open succeeds.
    EXPECT_EQ(openError("link", O_RDWR | O_NOFOLLOW), ELOOP);
    EXPECT_EQ(openError("link", O_RDWR), 0);
}

}  // namespace
}  // namespace griv::testing
