#include "support/FailingFileCalls.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <stdexcept>

namespace griv::testing {
namespace {

// The failure armed, if any. The fields are set before `armed` is, and read only
// after it was seen set, so a call on another thread sees them whole.
struct ArmedFailure {
    std::atomic<bool> armed{false};
    FileCall call = FileCall::Write;
    dev_t device = 0;
    ino_t inode = 0;
    int error = 0;
    bool everyCall = false;
    std::atomic<int> failed{0};
};

ArmedFailure armedFailure;

// True when this call is to fail: errno is then set.
bool failsNow(FileCall call, int descriptor) {
    ArmedFailure& armed = armedFailure;
    if (!armed.armed.load(std::memory_order_acquire) || armed.call != call) return false;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || status.st_dev != armed.device || status.st_ino != armed.inode) {
        return false;
    }
    if (!armed.everyCall && armed.failed.load() > 0) return false;
    armed.failed.fetch_add(1);
    errno = armed.error;
    return true;
}

}  // namespace

FailingFileCall::FailingFileCall(FileCall call, const std::filesystem::path& path, int error, bool everyCall) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) throw std::runtime_error("no file to make fail: " + path.string());
    ArmedFailure& armed = armedFailure;
    armed.call = call;
    armed.device = status.st_dev;
    armed.inode = status.st_ino;
    armed.error = error;
    armed.everyCall = everyCall;
    armed.failed.store(0);
    armed.armed.store(true, std::memory_order_release);
}

FailingFileCall::~FailingFileCall() { armedFailure.armed.store(false, std::memory_order_release); }

int FailingFileCall::failed() const { return armedFailure.failed.load(); }

}  // namespace griv::testing

// The stand-ins the linker puts in place of the three calls (--wrap=NAME makes
// every reference to NAME one to __wrap_NAME, and __real_NAME the system's own).
extern "C" {
ssize_t __real_pwrite(int descriptor, const void* bytes, size_t size, off_t offset);
int __real_ftruncate(int descriptor, off_t length);
int __real_fsync(int descriptor);

ssize_t __wrap_pwrite(int descriptor, const void* bytes, size_t size, off_t offset) {
    if (griv::testing::failsNow(griv::testing::FileCall::Write, descriptor)) return -1;
    return __real_pwrite(descriptor, bytes, size, offset);
}

int __wrap_ftruncate(int descriptor, off_t length) {
    if (griv::testing::failsNow(griv::testing::FileCall::Cut, descriptor)) return -1;
    return __real_ftruncate(descriptor, length);
}

int __wrap_fsync(int descriptor) {
    if (griv::testing::failsNow(griv::testing::FileCall::Flush, descriptor)) return -1;
    return __real_fsync(descriptor);
}
}
