// Any bytes at all from the terminal: the decoder ends, never reads past its input,
// and gives only key codes and clicks at real positions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "platform/terminal/KeyDecoder.h"

namespace {

// The input's bytes; a byte 0xFF followed by another byte is a pause in the line
// when that second byte is odd (so tests of the Alt delay are reached too): the
// bytes after it arrive a second later. A byte 0xFE followed by a byte that is 2
// modulo 4 is a signal's wake-up at that point of the line.
class FuzzByteSource final : public griv::terminal::ByteSource {
public:
    FuzzByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    griv::terminal::ByteRead read(int timeoutMs) override {
        using Kind = griv::terminal::ByteRead::Kind;
        if (at_ + 1 < size_ && data_[at_] == 0xFE && (data_[at_ + 1] & 3) == 2) {
            at_ += 2;
            return {Kind::Woken};
        }
        if (at_ + 1 < size_ && data_[at_] == 0xFF && (data_[at_ + 1] & 1)) {
            if (timeoutMs >= 0) return {Kind::TimedOut};
            at_ += 2;
            nowMs_ += 1000;
        }
        if (at_ >= size_) return {Kind::Ended};
        return griv::terminal::ByteRead::of({data_[at_++], nowMs_});
    }
    std::int64_t nowMs() const override { return nowMs_; }
    bool ended() const { return at_ >= size_; }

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
        const std::function<void()> onWake = [] {};
        for (;;) {
            auto event = decoder.next(-1, onWake);
            if (!event) {
                if (source.ended()) break;
                continue;  // woken before a key began
            }
            if (++events > size) std::abort();  // every event takes at least one byte
            if (event->kind == griv::console::InputEvent::Kind::Click && (event->row < 0 || event->column < 0))
                std::abort();
            if (event->kind == griv::console::InputEvent::Kind::Key && event->key == 0) std::abort();
        }
    }
    return 0;
}
