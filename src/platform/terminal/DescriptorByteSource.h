#pragma once
// Bytes from the terminal's input descriptor, read in raw mode with poll() so that a
// wait can time out and be woken by a signal.

#include <array>
#include <cstddef>

#include "platform/terminal/ByteSource.h"

namespace griv::terminal {

class DescriptorByteSource final : public ByteSource {
public:
    // `wakeFd` (or -1): readable when a signal wants the wait to end early.
    DescriptorByteSource(int fd, int wakeFd) : fd_(fd), wakeFd_(wakeFd) {}

    std::optional<std::uint8_t> read(int timeoutMs) override;

    // True once the terminal has gone (end of input or a read error such as EIO).
    bool hungUp() const { return hungUp_; }

private:
    int fd_;
    int wakeFd_;
    bool hungUp_ = false;
    std::array<std::uint8_t, 256> buffer_{};
    std::size_t next_ = 0, end_ = 0;
};

}  // namespace griv::terminal
