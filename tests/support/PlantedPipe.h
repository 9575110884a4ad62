#pragma once
// A named pipe under the name of a file the program opens, for the tests of files
// that are not regular ones.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace griv::testing {

// A named pipe planted under a file's name. Should the program wait in an open of
// it, a watchdog opens the pipe's other end after a while, which ends the wait:
// the test then fails on waited() instead of hanging. The patience covers the whole
// test, every program start in it, so it is given with room for a loaded machine.
class PlantedPipe {
public:
    explicit PlantedPipe(std::filesystem::path path, std::chrono::milliseconds patience = std::chrono::seconds(3))
        : path_(std::move(path)) {
        EXPECT_EQ(::mkfifo(path_.c_str(), 0600), 0) << path_;
        watchdog_ = std::thread([this, patience] {
            std::unique_lock lock(mutex_);
            if (!finished_.wait_for(lock, patience, [this] { return done_; })) letWaitersGo();
        });
    }
    ~PlantedPipe() {
        stopWatching();
        // A program still waiting in an open (a failed test) is let go before the pipe is.
        if (rescue_ < 0) letWaitersGo();
        if (rescue_ >= 0) ::close(rescue_);
    }
    PlantedPipe(const PlantedPipe&) = delete;
    PlantedPipe& operator=(const PlantedPipe&) = delete;

    // True when the watchdog had to end a wait.
    bool waited() {
        stopWatching();
        return rescue_ >= 0;
    }
    bool stillAPipe() const {
        struct stat status {};
        return ::lstat(path_.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
    }

private:
    // Ends any wait in an open of the pipe without waiting itself: a reader that stays
    // takes what a writer writes, and a writer that comes and goes lets a reader in,
    // whose reads then find the end of the file.
    void letWaitersGo() {
        rescue_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) ::close(writer);
    }
    void stopWatching() {
        if (!watchdog_.joinable()) return;
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        finished_.notify_all();
        watchdog_.join();
    }

    std::filesystem::path path_;
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    int rescue_ = -1;
    std::thread watchdog_;
};

}  // namespace griv::testing
