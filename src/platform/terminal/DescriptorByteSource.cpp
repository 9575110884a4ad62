#include "platform/terminal/DescriptorByteSource.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace griv::terminal {

std::optional<std::uint8_t> DescriptorByteSource::read(int timeoutMs) {
    if (next_ < end_) return buffer_[next_++];
    if (hungUp_) return std::nullopt;
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    const nfds_t count = wakeFd_ >= 0 ? 2 : 1;
    const int ready = ::poll(fds, count, timeoutMs);
    if (ready <= 0) return std::nullopt;  // timeout, or a signal interrupted the wait
    if (count == 2 && (fds[1].revents & POLLIN)) return std::nullopt;  // woken: the caller looks at the signals
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
        if (got > 0) {
            next_ = 0;
            end_ = static_cast<std::size_t>(got);
            return buffer_[next_++];
        }
        if (got == 0 || (errno != EINTR && errno != EAGAIN)) hungUp_ = true;
    }
    return std::nullopt;
}

}  // namespace griv::terminal
