#include "platform/terminal/DescriptorByteSource.h"

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/terminal/Signals.h"
#include "platform/terminal/SteadyMilliseconds.h"
#include "platform/terminal/WakePipe.h"

namespace griv::terminal {
namespace {

// pthread_sigmask, its failure thrown with the system's reason (it returns the
// error number rather than setting errno).
void setSignalMask(int how, const sigset_t* set, sigset_t* previous) {
    if (const int error = ::pthread_sigmask(how, set, previous); error != 0) {
        throw std::runtime_error(std::string("cannot set the signal mask for the terminal input: ") +
                                 std::strerror(error));
    }
}

// The way back to `previous` on a path that is failing already: a second failure
// cannot be reported over the first one, which is thrown on.
void restoreSignalMask(const sigset_t& previous) {
    [[maybe_unused]] const int ignored = ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace

DescriptorByteSource::DescriptorByteSource(int fd, int wakeFd) : fd_(fd), wakeFd_(wakeFd) {
    openWakePipe(arrivalPipe_, "for the terminal input");
    try {
        openWakePipe(stopPipe_, "for the terminal input");
        // The signals the program answers go to its own thread, never to the reader;
        // the fatal ones stay open, so that a fault is handled in the thread that causes it.
        sigset_t blocked, previous;
        sigfillset(&blocked);
        for (int fatal : signals::kFatalSignals) sigdelset(&blocked, fatal);
        setSignalMask(SIG_BLOCK, &blocked, &previous);
        try {
            reader_ = std::thread([this] { readUntilStopped(); });
        } catch (...) {
            restoreSignalMask(previous);
            throw;
        }
        // Should the program's own mask not come back, it would not see its signals:
        // the reader stops again and the start fails.
        try {
            setSignalMask(SIG_SETMASK, &previous, nullptr);
        } catch (...) {
            stop();
            restoreSignalMask(previous);
            throw;
        }
    } catch (...) {
        closeWakePipe(stopPipe_);
        closeWakePipe(arrivalPipe_);
        throw;
    }
}

DescriptorByteSource::~DescriptorByteSource() {
    stop();
    closeWakePipe(stopPipe_);
    closeWakePipe(arrivalPipe_);
}

std::int64_t DescriptorByteSource::nowMs() const { return steadyMilliseconds(); }

void DescriptorByteSource::stop() {
    if (!reader_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    room_.notify_all();
    // The only byte this pipe ever gets, into an empty pipe: it cannot fail to fit.
    const char byte = 0;
    [[maybe_unused]] const ssize_t ignored = ::write(stopPipe_[1], &byte, 1);
    reader_.join();
}

void DescriptorByteSource::notifyArrival() {
    const char byte = 0;
    [[maybe_unused]] const ssize_t ignored = ::write(arrivalPipe_[1], &byte, 1);  // a full pipe already wakes
}

void DescriptorByteSource::drainArrivals() { emptyWakePipe(arrivalPipe_[0]); }

void DescriptorByteSource::readUntilStopped() {
    std::array<std::uint8_t, 256> buffer{};
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            room_.wait(lock, [&] { return stopping_ || queue_.size() < kQueueLimit; });
            if (stopping_) return;
        }
        pollfd fds[2] = {{fd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[1].revents & POLLIN) return;
        if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) continue;
        std::size_t room = 0;
        {
            std::lock_guard lock(mutex_);
            room = kQueueLimit - queue_.size();
        }
        const ssize_t got = ::read(fd_, buffer.data(), std::min(buffer.size(), room));
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) break;  // end of input, or the terminal has gone (EIO)
        const std::int64_t arrival = nowMs();
        {
            std::lock_guard lock(mutex_);
            for (ssize_t i = 0; i < got; ++i) queue_.push_back({buffer[static_cast<std::size_t>(i)], arrival});
        }
        notifyArrival();
    }
    {
        std::lock_guard lock(mutex_);
        ended_ = true;
    }
    notifyArrival();
}

ByteRead DescriptorByteSource::read(int timeoutMs) {
    const std::int64_t start = nowMs();
    for (;;) {
        if (auto byte = takeQueued()) return ByteRead::of(*byte);
        if (inputOver()) return {ByteRead::Kind::Ended};
        const int remaining =
            timeoutMs < 0 ? -1 : static_cast<int>(std::max<std::int64_t>(0, timeoutMs - (nowMs() - start)));
        if (remaining == 0) return {ByteRead::Kind::TimedOut};  // a look without waiting costs no system call
        // Emptied before the last look at the queue: a byte queued after it writes the
        // pipe again and ends the wait.
        drainArrivals();
        if (auto byte = takeQueued()) return ByteRead::of(*byte);
        pollfd fds[2] = {{arrivalPipe_[0], POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        const nfds_t count = wakeFd_ >= 0 ? 2 : 1;
        // Interrupted by a signal, or its wake-up written: the caller looks at the signals.
        if (::poll(fds, count, remaining) < 0) return {ByteRead::Kind::Woken};
        if (count == 2 && (fds[1].revents & POLLIN)) return {ByteRead::Kind::Woken};
    }
}

std::optional<StampedByte> DescriptorByteSource::takeQueued() {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return std::nullopt;
    const StampedByte byte = queue_.front();
    queue_.pop_front();
    if (queue_.size() + 1 == kQueueLimit) room_.notify_one();  // the reader may wait for room
    return byte;
}

bool DescriptorByteSource::hungUp() {
    std::lock_guard lock(mutex_);
    return ended_ && queue_.empty();
}

bool DescriptorByteSource::inputOver() {
    std::lock_guard lock(mutex_);
    return (ended_ || stopping_) && queue_.empty();
}

}  // namespace griv::terminal
