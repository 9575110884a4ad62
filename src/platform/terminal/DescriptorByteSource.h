#pragma once
// Bytes from the terminal's input descriptor (in raw mode), stamped with the time
// they arrived. A reader thread of its own does nothing but wait for the bytes,
// stamp them and queue them, so the stamps stay true while the program is busy and
// reads no input for a while; the program takes them from the queue, in a wait that
// can time out and be woken by a signal.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/terminal/ByteSource.h"

namespace griv::terminal {

class DescriptorByteSource final : public ByteSource {
public:
    // Starts the reader. `wakeFd` (or -1): readable when a signal wants the wait to end early.
    DescriptorByteSource(int fd, int wakeFd);
    ~DescriptorByteSource() override;
    DescriptorByteSource(const DescriptorByteSource&) = delete;
    DescriptorByteSource& operator=(const DescriptorByteSource&) = delete;

    // Ended once the terminal has hung up or the reader was stopped, and the queue is empty.
    ByteRead read(int timeoutMs) override;
    std::int64_t nowMs() const override;

    // True once the terminal has gone (end of input or a read error such as EIO) and
    // every byte that came before has been taken.
    bool hungUp();
    // Ends the reader; bytes still queued can be taken, none are read any more. Idempotent.
    void stop();

    // The most bytes queued; past it the reader waits and the terminal keeps the rest,
    // as it does while the program shows that the window is too small.
    static constexpr std::size_t kQueueLimit = 4096;

private:
    void readUntilStopped();  // the reader thread
    std::optional<StampedByte> takeQueued();
    bool inputOver();  // hung up or stopped, and nothing left to take
    void notifyArrival();
    void drainArrivals();

    int fd_;
    int wakeFd_;
    int arrivalPipe_[2] = {-1, -1};  // a byte written at each arrival, so the program's wait can poll it
    int stopPipe_[2] = {-1, -1};     // readable once the reader is to end
    std::mutex mutex_;
    std::condition_variable room_;    // the queue has room again, or the reader is to end
    std::deque<StampedByte> queue_;   // guarded by mutex_
    bool ended_ = false;              // guarded by mutex_: the input is over
    bool stopping_ = false;           // guarded by mutex_
    std::thread reader_;
};

}  // namespace griv::terminal
