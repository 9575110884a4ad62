// Any bytes at all from the terminal: the decoder ends, never reads past its input,
// and gives only key codes and clicks at real positions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/terminal/KeyDecoder.h"

namespace {

// The input's bytes; a byte 0xFF followed by another byte is a pause in the line
// when that second byte is odd (so tests of the Alt delay are reached too): the
// bytes after it arrive a second later.
class FuzzByteSource final : public griv::terminal::ByteSource {
public:
    FuzzByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::optional<griv::terminal::StampedByte> read(int timeoutMs) override {
        if (at_ + 1 < size_ && data_[at_] == 0xFF && (data_[at_ + 1] & 1)) {
            if (timeoutMs >= 0) return std::nullopt;
            at_ += 2;
            nowMs_ += 1000;
        }
        if (at_ >= size_) return std::nullopt;
        return griv::terminal::StampedByte{data_[at_++], nowMs_};
    }
    std::int64_t nowMs() const override { return nowMs_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    std::int64_t nowMs_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const bool utf8 : {true, false}) {
        FuzzByteSource source(data, size);
        griv::terminal::KeyDecoderOptions options;
        options.utf8Input = utf8;
        griv::terminal::KeyDecoder decoder(source, options);
        std::size_t events = 0;
        while (auto event = decoder.next(-1)) {
            if (++events > size) std::abort();  // every event takes at least one byte
            if (event->kind == griv::console::InputEvent::Kind::Click && (event->row < 0 || event->column < 0))
                std::abort();
            if (event->kind == griv::console::InputEvent::Kind::Key && event->key == 0) std::abort();
        }
    }
    return 0;
}
