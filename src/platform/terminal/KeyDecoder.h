#pragma once
// Turns the bytes a terminal sends into the key codes of platform/keyboard/KeyCodes.h
// and left mouse clicks.
//
// It knows what tmux, xterm and the Linux console send: CSI and SS3 sequences for
// the cursor, page and function keys (with xterm's modifier parameter for Ctrl),
// terminal strings (OSC, DCS, APC, PM, SOS), which carry no key and are passed over,
// the Linux console's ESC [ [ A..E for F1..F5, Alt as ESC followed within a short
// delay by the key, UTF-8 characters (mapped to code page 437, others ignored)
// whatever the locale, 8-bit meta for the other bytes from 0x80 up when the locale
// is not UTF-8, and xterm mouse reports in both the
// SGR (1006) and the X10 encoding. Every delay is measured between the bytes' arrival
// stamps, never from when the decoder got round to reading them.
//
// The decoder is a set of small parsers over a byte source; each states what it
// expects to have been read, and answers accepted, rejected (giving back every
// byte it read) or ignored (a well-formed input that has no key code).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "platform/console/Backend.h"
#include "platform/terminal/ByteSource.h"

namespace griv::terminal {

// The most bytes a terminal string may hold after its introducer, its terminator
// included; a longer one is cut there, so a lost terminator cannot hide the keys
// that follow for long. The replies terminals send are far shorter.
inline constexpr std::size_t kLongestTerminalString = 4096;

struct KeyDecoderOptions {
    // Whether the locale's character type is UTF-8. Bytes from 0x80 up are read as
    // UTF-8 either way, so a typed letter is that letter. When it is not, a byte
    // 0x80|c that begins no valid UTF-8 character is Alt with c (8-bit meta): a lead
    // byte alone (nothing else within the sequence delay), or one followed by a byte
    // that does not continue it, is Alt, and the bytes after it are input of their
    // own. When it is, such bytes are passed over.
    bool utf8Input = true;
    // The byte the terminal's Backspace key sends (its terminfo kbs). Backspace sends
    // 0x7F on tmux, xterm and the Linux console, and there Ctrl+Backspace (or Ctrl+H)
    // sends 0x08, which becomes Ctrl+Backspace. When Backspace itself sends 0x08,
    // both bytes are Backspace.
    std::uint8_t backspaceByte = 0x7F;
    // How long after the byte before it each further byte of a sequence (or the key
    // after ESC, for Alt) may arrive and still belong to it.
    int sequenceDelayMs = 40;
};

class KeyDecoder {
public:
    explicit KeyDecoder(ByteSource& source, KeyDecoderOptions options = {})
        : source_(source), options_(options) {}

    // The next key or left click, waiting at most `timeoutMs` (-1: as long as it
    // takes) for its first byte; nothing when no input came in time, the input is
    // over, or a signal woke the wait before a key began. Inputs that have no key
    // code are passed over. A signal that wakes the wait inside a key calls `onWake`
    // (which takes what woke the source, and may throw), and the wait for the rest
    // of the key goes on to the same deadline.
    std::optional<console::InputEvent> next(int timeoutMs, const std::function<void()>& onWake = {});

private:
    enum class Outcome { Accepted, Rejected, Ignored };
    struct Result {
        Outcome outcome = Outcome::Ignored;
        console::InputEvent event{};
    };
    static Result key(int code);
    static Result click(int row, int column);
    static Result ignored() { return {}; }
    static Result rejected() { return {Outcome::Rejected, {}}; }

    Result parseByte(std::uint8_t first);
    Result parseEscape();
    Result parseControlSequence();
    Result parseTerminalString();
    Result parseLinuxFunctionKey();
    Result parseSgrMouse();
    Result parseX10Mouse();
    Result parseSingleShift();
    Result parseAlt();
    Result parseUtf8(std::uint8_t lead);
    Result parseMeta(std::uint8_t byte);
    Result parsePlainByte(std::uint8_t byte) const;
    Result parseModifiedCharacter(int codePoint, int modifier) const;
    Result parseCharacter(char32_t codePoint) const;

    // Lookahead over the source: bytes read stay in `pending_` until committed, so a
    // parser that rejects can give them back by moving the cursor to its mark.
    std::optional<std::uint8_t> get(int timeoutMs);
    // The byte after the cursor, if it arrived within the sequence delay of the byte
    // before it; a later byte stays pending, to be read as input of its own.
    std::optional<std::uint8_t> getFollowing();
    void commit();

    ByteSource& source_;
    KeyDecoderOptions options_;
    std::deque<StampedByte> pending_;
    std::size_t cursor_ = 0;
    const std::function<void()>* onWake_ = nullptr;  // the wake handler of the call to next() under way
};

}  // namespace griv::terminal
