#include "platform/terminal/KeyDecoder.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/keyboard/KeyCodes.h"
#include "platform/screen/Cp437.h"

namespace griv::terminal {
namespace {

constexpr std::uint8_t kEscape = 0x1B;
constexpr std::uint8_t kBell = 0x07;

// The second byte of the terminal strings: OSC, DCS, APC, PM, SOS.
bool isStringIntroducer(std::uint8_t byte) {
    return byte == ']' || byte == 'P' || byte == '_' || byte == '^' || byte == 'X';
}

// xterm's modifier parameter is 1 plus the sum of these.
constexpr int kShift = 1, kAlt = 2, kControl = 4, kMeta = 8;
int modifierBits(int parameter) { return parameter > 1 ? parameter - 1 : 0; }

// A cursor or page key under a modifier: Ctrl gives the key's Ctrl code (None when
// the key table has none), Alt and Meta give nothing, Shift leaves the key as it is.
int modified(int plain, int withControl, int parameter) {
    const int bits = modifierBits(parameter);
    if (bits & kControl) return withControl;
    if (bits & (kAlt | kMeta)) return key::None;
    return plain;
}

// The final byte shared by "ESC [ ... X" and "ESC O X": the arrows, Home and End
// under a modifier, and F1 to F4.
std::optional<int> cursorOrFunctionKey(char final, int modifier) {
    switch (final) {
        case 'A': return modified(key::Up, key::None, modifier);
        case 'B': return modified(key::Down, key::None, modifier);
        case 'C': return modified(key::Right, key::CtrlRight, modifier);
        case 'D': return modified(key::Left, key::CtrlLeft, modifier);
        case 'H': return modified(key::Home, key::CtrlHome, modifier);
        case 'F': return modified(key::End, key::CtrlEnd, modifier);
        case 'P': return key::F1;  // xterm's F1..F4 with a modifier: ESC [ 1 ; 5 P
        case 'Q': return key::F2;
        case 'R': return key::F3;
        case 'S': return key::F4;
        default: return std::nullopt;
    }
}

bool isAsciiLetterOrDigit(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Numbered keys of "ESC [ n ~".
int tildeKey(int number) {
    switch (number) {
        case 1: case 7: return key::Home;
        case 2: return key::Ins;
        case 3: return key::Del;
        case 4: case 8: return key::End;
        case 5: return key::PgUp;
        case 6: return key::PgDn;
        case 11: return key::F1;
        case 12: return key::F2;
        case 13: return key::F3;
        case 14: return key::F4;
        case 15: return key::F5;
        case 17: return key::F6;
        case 18: return key::F7;
        case 19: return key::F8;
        case 20: return key::F9;
        case 21: return key::F10;
        case 23: return key::F11;
        case 24: return key::F12;
        default: return key::None;
    }
}

int tildeControlKey(int number) {
    switch (number) {
        case 1: case 7: return key::CtrlHome;
        case 4: case 8: return key::CtrlEnd;
        case 5: return key::CtrlPgUp;
        case 6: return key::CtrlPgDn;
        default: return key::None;
    }
}

// A function key stays itself under any modifier. F2 to F10 have the codes -1 down
// to -9, so the range test runs from F10 up to F2; F1 (28), F11 (-40) and F12 (-41)
// lie outside it and are named one by one.
bool isFunctionKey(int code) {
    return code == key::F1 || (code >= key::F10 && code <= key::F2) || code == key::F11 || code == key::F12;
}

// Parameters "12;5" as numbers; an empty parameter is 0.
std::vector<int> parameters(const std::string& text) {
    std::vector<int> values{0};
    for (char c : text) {
        if (c == ';' || c == ':') {
            values.push_back(0);
        } else if (c >= '0' && c <= '9') {
            int& value = values.back();
            if (value < 100000) value = value * 10 + (c - '0');
        }
    }
    return values;
}

}  // namespace

KeyDecoder::Result KeyDecoder::key(int code) {
    if (code == key::None) return ignored();
    return {Outcome::Accepted, console::InputEvent{console::InputEvent::Kind::Key, code, 0, 0}};
}

KeyDecoder::Result KeyDecoder::click(int row, int column) {
    return {Outcome::Accepted, console::InputEvent{console::InputEvent::Kind::Click, 0, row, column}};
}

std::optional<std::uint8_t> KeyDecoder::get(int timeoutMs) {
    if (cursor_ < pending_.size()) return pending_[cursor_++].value;
    const ByteRead read = source_.read(timeoutMs);
    if (!read.hasByte()) return std::nullopt;  // a wake-up too: no key has begun, the caller looks at the signals
    pending_.push_back(read.byte);
    ++cursor_;
    return read.byte.value;
}

// Expects: at least one byte has been read (cursor_ > 0).
std::optional<std::uint8_t> KeyDecoder::getFollowing() {
    const std::int64_t deadline = pending_[cursor_ - 1].arrivalMs + options_.sequenceDelayMs;
    if (cursor_ < pending_.size()) {
        if (pending_[cursor_].arrivalMs > deadline) return std::nullopt;
        return pending_[cursor_++].value;
    }
    for (;;) {
        const std::int64_t wait = std::max<std::int64_t>(0, deadline - source_.nowMs());
        const ByteRead read = source_.read(static_cast<int>(wait));
        if (read.kind == ByteRead::Kind::Woken) {
            // A signal is no pause in the line: it is handled, and the wait for the
            // rest of the key goes on up to the same deadline.
            if (onWake_ != nullptr && *onWake_) (*onWake_)();
            continue;
        }
        if (!read.hasByte()) return std::nullopt;
        pending_.push_back(read.byte);
        if (read.byte.arrivalMs > deadline) return std::nullopt;
        ++cursor_;
        return read.byte.value;
    }
}

void KeyDecoder::commit() {
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(cursor_));
    cursor_ = 0;
}

std::optional<console::InputEvent> KeyDecoder::next(int timeoutMs, const std::function<void()>& onWake) {
    onWake_ = &onWake;
    for (;;) {
        const auto first = get(timeoutMs);
        if (!first) {
            commit();
            return std::nullopt;
        }
        const Result result = parseByte(*first);
        commit();
        if (result.outcome == Outcome::Accepted) return result.event;
        // Passed over: what else is already there may still be a key.
        if (timeoutMs > 0) timeoutMs = 0;
    }
}

// Expects: `first` has been read.
KeyDecoder::Result KeyDecoder::parseByte(std::uint8_t first) {
    if (first == kEscape) return parseEscape();
    if (first < 0x80) return parsePlainByte(first);
    const size_t mark = cursor_;
    const Result character = parseUtf8(first);
    if (character.outcome != Outcome::Rejected) return character;
    // No character: the bytes after the first are read again as input of their own.
    cursor_ = mark;
    return options_.utf8Input ? ignored() : parseMeta(first);
}

// Expects: ESC has been read. Never rejects: an ESC that starts nothing else is Esc.
KeyDecoder::Result KeyDecoder::parseEscape() {
    const size_t mark = cursor_;
    const auto second = getFollowing();
    if (!second) return key(key::Esc);
    Result result = rejected();
    if (*second == '[') result = parseControlSequence();
    else if (*second == 'O') result = parseSingleShift();
    else if (isStringIntroducer(*second)) result = parseTerminalString();
    if (result.outcome != Outcome::Rejected) return result;
    cursor_ = mark;
    result = parseAlt();
    if (result.outcome != Outcome::Rejected) return result;
    cursor_ = mark;
    return key(key::Esc);
}

// Expects: ESC has been read. Accepts ESC followed by a printable ASCII character
// (Alt with that key); rejects anything else, such as a second ESC or a control byte.
KeyDecoder::Result KeyDecoder::parseAlt() {
    const size_t mark = cursor_;
    const auto byte = getFollowing();
    if (!byte || *byte < 0x20 || *byte > 0x7E) {
        cursor_ = mark;
        return rejected();
    }
    return key(key::altOf(static_cast<char>(*byte)));
}

// Expects: ESC [ has been read. Rejects only when nothing follows in time (then the
// two bytes are Alt+[); a sequence that breaks off or is unknown is ignored.
KeyDecoder::Result KeyDecoder::parseControlSequence() {
    const size_t mark = cursor_;
    const auto first = getFollowing();
    if (!first) {
        cursor_ = mark;
        return rejected();
    }
    if (*first == '[') return parseLinuxFunctionKey();
    if (*first == '<') return parseSgrMouse();
    if (*first == 'M') return parseX10Mouse();

    std::string parameterText;
    std::string intermediate;
    std::optional<std::uint8_t> byte = first;
    while (byte && *byte >= 0x30 && *byte <= 0x3F) {
        parameterText += static_cast<char>(*byte);
        byte = getFollowing();
    }
    while (byte && *byte >= 0x20 && *byte <= 0x2F) {
        intermediate += static_cast<char>(*byte);
        byte = getFollowing();
    }
    if (!byte) return ignored();
    if (*byte < 0x40 || *byte > 0x7E) {
        --cursor_;  // not part of the sequence: it is read again as input of its own
        return ignored();
    }
    if (!intermediate.empty()) return ignored();
    const std::vector<int> values = parameters(parameterText);
    const int number = values[0];
    const int modifier = values.size() > 1 ? values[1] : 1;
    if (const auto cursor = cursorOrFunctionKey(static_cast<char>(*byte), modifier)) return key(*cursor);
    switch (*byte) {
        case 'Z': return key(key::ShiftTab);
        case 'u': return parseModifiedCharacter(number, modifier);  // ESC [ code ; mod u
        case '~': {
            // xterm's modifyOtherKeys: ESC [ 27 ; mod ; code ~
            if (number == 27 && values.size() > 2) return parseModifiedCharacter(values[2], modifier);
            const int plain = tildeKey(number);
            if (isFunctionKey(plain)) return key(plain);
            return key(modified(plain, tildeControlKey(number), modifier));
        }
        default: return ignored();
    }
}

// Expects: ESC [ [ has been read. The Linux console's F1..F5: ESC [ [ A..E.
KeyDecoder::Result KeyDecoder::parseLinuxFunctionKey() {
    const auto byte = getFollowing();
    if (!byte) return ignored();
    switch (*byte) {
        case 'A': return key(key::F1);
        case 'B': return key(key::F2);
        case 'C': return key(key::F3);
        case 'D': return key(key::F4);
        case 'E': return key(key::F5);
        default: return ignored();
    }
}

// Expects: ESC and a string introducer (] P _ ^ X) have been read. Swallows the string
// up to its terminator, BEL or ESC \. Rejects only when nothing follows in time (then
// the two bytes are Alt with that key). A string whose terminator was lost ends at
// a pause longer than the sequence delay, at an ESC that starts something else
// (read again as input of its own), or after kLongestTerminalString bytes (what
// follows is input again): it never swallows more than came in one burst.
KeyDecoder::Result KeyDecoder::parseTerminalString() {
    const size_t mark = cursor_;
    auto byte = getFollowing();
    if (!byte) {
        cursor_ = mark;
        return rejected();
    }
    for (std::size_t length = 1;; ++length) {
        if (*byte == kBell) return ignored();
        if (*byte == kEscape) {
            const size_t escape = cursor_ - 1;
            const auto next = getFollowing();
            if (!next || *next != '\\') cursor_ = escape;
            return ignored();
        }
        if (length == kLongestTerminalString) return ignored();
        byte = getFollowing();
        if (!byte) return ignored();
    }
}

// Expects: ESC [ < has been read. SGR mouse report: ESC [ < button ; column ; row M
// (m on release), column and row from 1. Only a left button press is a click.
KeyDecoder::Result KeyDecoder::parseSgrMouse() {
    std::string text;
    std::optional<std::uint8_t> byte = getFollowing();
    while (byte && ((*byte >= '0' && *byte <= '9') || *byte == ';') && text.size() < 32) {
        text += static_cast<char>(*byte);
        byte = getFollowing();
    }
    if (!byte || (*byte != 'M' && *byte != 'm')) return ignored();
    const std::vector<int> values = parameters(text);
    if (values.size() != 3 || *byte != 'M') return ignored();
    // Shift, Alt and Ctrl (4, 8, 16) may be held; motion (32) and wheel (64) are no click.
    if ((values[0] & ~(4 | 8 | 16)) != 0 || values[1] < 1 || values[2] < 1) return ignored();
    return click(values[2] - 1, values[1] - 1);
}

// Expects: ESC [ M has been read. X10 mouse report: three bytes, button, column and
// row, each plus 32 (column and row from 1).
KeyDecoder::Result KeyDecoder::parseX10Mouse() {
    int values[3] = {};
    for (int& value : values) {
        const auto byte = getFollowing();
        if (!byte) return ignored();
        value = *byte - 32;
    }
    if ((values[0] & ~(4 | 8 | 16)) != 0 || values[1] < 1 || values[2] < 1) return ignored();
    return click(values[2] - 1, values[1] - 1);
}

// Expects: ESC O has been read. The cursor keys in application mode, F1..F4, and the
// keypad. Rejects when nothing follows in time (then the two bytes are Alt+O).
KeyDecoder::Result KeyDecoder::parseSingleShift() {
    const size_t mark = cursor_;
    auto byte = getFollowing();
    if (!byte) {
        cursor_ = mark;
        return rejected();
    }
    int modifier = 1;
    if (*byte >= '1' && *byte <= '9') {  // old xterm's modifier: ESC O 5 C
        modifier = *byte - '0';
        byte = getFollowing();
        if (!byte) return ignored();
    }
    if (const auto cursor = cursorOrFunctionKey(static_cast<char>(*byte), modifier)) return key(*cursor);
    switch (*byte) {
        case 'M': return key(key::Enter);  // keypad Enter
        default:
            // The keypad's * + , - . / and digits: ESC O j .. ESC O y.
            if (*byte >= 'j' && *byte <= 'y') return key("*+,-./0123456789"[*byte - 'j']);
            return ignored();
    }
}

// A character with xterm's modifier, from "ESC [ code ; mod u" or modifyOtherKeys.
KeyDecoder::Result KeyDecoder::parseModifiedCharacter(int codePoint, int modifier) const {
    const int bits = modifierBits(modifier);
    if ((bits & kControl) && (codePoint == 0x7F || codePoint == 0x08)) return key(key::CtrlBackspace);
    if (codePoint == '\t' && (bits & kShift)) return key(key::ShiftTab);
    if (bits & kControl) {
        if ((codePoint >= 'a' && codePoint <= 'z') || (codePoint >= '@' && codePoint <= '_'))
            return parsePlainByte(static_cast<std::uint8_t>(codePoint & 0x1F));
        return ignored();
    }
    if (bits & (kAlt | kMeta)) {
        if (isAsciiLetterOrDigit(codePoint)) return key(key::altOf(static_cast<char>(codePoint)));
        return ignored();
    }
    if (codePoint >= 0 && codePoint < 0x80) return parsePlainByte(static_cast<std::uint8_t>(codePoint));
    return parseCharacter(static_cast<char32_t>(codePoint));
}

// A typed Unicode character: its code page 437 byte, when it has one that is a
// character key; other characters are ignored.
KeyDecoder::Result KeyDecoder::parseCharacter(char32_t codePoint) const {
    if (codePoint >= 0x20 && codePoint < 0x7F) return key(static_cast<int>(codePoint));
    const auto byte = screen::cp437::fromUnicode(codePoint);
    if (!byte || !key::isCharacter(*byte)) return ignored();
    return key(*byte);
}

// Expects: `lead` (0x80 or above) has been read. Accepts (or ignores, when code page
// 437 lacks it) a character in valid UTF-8, each byte within the sequence delay of
// the one before; rejects a byte that begins none: a continuation byte, a byte UTF-8
// never uses, a lead whose continuation breaks off or comes too late, an overlong
// form, a surrogate, or a code point past U+10FFFF.
KeyDecoder::Result KeyDecoder::parseUtf8(std::uint8_t lead) {
    int length = 0;
    char32_t codePoint = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return rejected();
    }
    for (int i = 1; i < length; ++i) {
        const auto byte = getFollowing();
        if (!byte || (*byte & 0xC0) != 0x80) return rejected();
        codePoint = codePoint << 6 | (*byte & 0x3F);
    }
    const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return rejected();
    return parseCharacter(codePoint);
}

// Expects: `byte` (0x80 or above) has been read, begins no UTF-8 character, and the
// locale is not UTF-8: the terminal sends Alt as the eighth bit.
KeyDecoder::Result KeyDecoder::parseMeta(std::uint8_t byte) {
    const int c = byte & 0x7F;
    if (isAsciiLetterOrDigit(c)) return key(key::altOf(static_cast<char>(c)));
    return ignored();
}

// Expects: `byte` (below 0x80, not ESC) has been read.
KeyDecoder::Result KeyDecoder::parsePlainByte(std::uint8_t byte) const {
    if (byte == 0x00) return ignored();                   // Ctrl+Space, Ctrl+@
    if (byte == 0x1C) return key(key::CtrlBreak);          // Ctrl+\ stands in for Ctrl+Break
    if (byte == 0x7F) return key(key::Backspace);
    if (byte == 0x08) return key(options_.backspaceByte == 0x08 ? key::Backspace : key::CtrlBackspace);
    if (byte == kEscape) return key(key::Esc);
    return key(byte);  // printable ASCII, and Ctrl letters as their place in the alphabet
}

}  // namespace griv::terminal
