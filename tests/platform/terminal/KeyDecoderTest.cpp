#include "platform/terminal/KeyDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/keyboard/KeyCodes.h"

namespace griv::terminal {
namespace {

using console::InputEvent;

// Bytes with the times they arrived, on a clock of the source's own that moves only
// when a read waits (or the test says the program was busy), so a test can say when
// the program got round to reading them; and the times at which a signal wakes a
// wait. After the last byte the input is over.
class StampedByteSource final : public ByteSource {
public:
    struct Arrival {
        std::int64_t atMs;
        std::string bytes;
    };
    explicit StampedByteSource(const std::vector<Arrival>& arrivals, std::vector<std::int64_t> wakesMs = {})
        : wakesMs_(wakesMs.begin(), wakesMs.end()) {
        for (const Arrival& arrival : arrivals)
            for (unsigned char byte : arrival.bytes) items_.push_back({byte, arrival.atMs});
    }
    ByteRead read(int timeoutMs) override {
        // A byte already there comes first; a wake-up ends a wait that reaches it.
        const bool byteThere = !items_.empty() && items_.front().arrivalMs <= nowMs_;
        const std::int64_t waitEnd = timeoutMs < 0 ? std::numeric_limits<std::int64_t>::max() : nowMs_ + timeoutMs;
        if (!byteThere && !wakesMs_.empty() && wakesMs_.front() <= waitEnd &&
            (items_.empty() || wakesMs_.front() < items_.front().arrivalMs)) {
            nowMs_ = std::max(nowMs_, wakesMs_.front());
            wakesMs_.pop_front();
            return {ByteRead::Kind::Woken};
        }
        if (items_.empty()) return {ByteRead::Kind::Ended};
        const StampedByte next = items_.front();
        if (next.arrivalMs > waitEnd) {
            nowMs_ = waitEnd;
            return {ByteRead::Kind::TimedOut};
        }
        nowMs_ = std::max(nowMs_, next.arrivalMs);
        items_.pop_front();
        return ByteRead::of(next);
    }
    std::int64_t nowMs() const override { return nowMs_; }
    void busyUntil(std::int64_t ms) { nowMs_ = std::max(nowMs_, ms); }
    bool done() const { return items_.empty(); }

private:
    std::deque<StampedByte> items_;
    std::deque<std::int64_t> wakesMs_;
    std::int64_t nowMs_ = 0;
};

// Bytes from strings; between two strings the line stays quiet for a second, longer
// than any delay, so only a waiting read gets past the gap.
std::vector<StampedByteSource::Arrival> spacedApart(const std::vector<std::string>& chunks) {
    std::vector<StampedByteSource::Arrival> arrivals;
    std::int64_t at = 0;
    for (const std::string& chunk : chunks) {
        arrivals.push_back({at, chunk});
        at += 1000;
    }
    return arrivals;
}

// Every event the decoder gives for the chunks, each read waiting.
std::vector<InputEvent> decodeAll(const std::vector<std::string>& chunks, KeyDecoderOptions options = {}) {
    StampedByteSource source(spacedApart(chunks));
    KeyDecoder decoder(source, options);
    std::vector<InputEvent> events;
    while (auto event = decoder.next(-1)) events.push_back(*event);
    EXPECT_TRUE(source.done());
    return events;
}

std::vector<int> keysOf(const std::vector<std::string>& chunks, KeyDecoderOptions options = {}) {
    std::vector<int> codes;
    for (const InputEvent& event : decodeAll(chunks, options)) {
        EXPECT_EQ(event.kind, InputEvent::Kind::Key);
        codes.push_back(event.key);
    }
    return codes;
}

struct KeyCase {
    const char* what;
    std::string bytes;
    int code;
};

// What tmux (TERM=tmux-256color), xterm and the Linux console send for each key.
const std::vector<KeyCase> kKeyCases = {
    {"Up (normal mode)", "\x1b[A", key::Up},
    {"Down (normal mode)", "\x1b[B", key::Down},
    {"Right (normal mode)", "\x1b[C", key::Right},
    {"Left (normal mode)", "\x1b[D", key::Left},
    {"Up (application mode)", "\x1bOA", key::Up},
    {"Down (application mode)", "\x1bOB", key::Down},
    {"Right (application mode)", "\x1bOC", key::Right},
    {"Left (application mode)", "\x1bOD", key::Left},
    {"Home xterm", "\x1b[H", key::Home},
    {"End xterm", "\x1b[F", key::End},
    {"Home xterm application", "\x1bOH", key::Home},
    {"End xterm application", "\x1bOF", key::End},
    {"Home tmux/Linux", "\x1b[1~", key::Home},
    {"End tmux/Linux", "\x1b[4~", key::End},
    {"Home rxvt", "\x1b[7~", key::Home},
    {"End rxvt", "\x1b[8~", key::End},
    {"Ins", "\x1b[2~", key::Ins},
    {"Del", "\x1b[3~", key::Del},
    {"PgUp", "\x1b[5~", key::PgUp},
    {"PgDn", "\x1b[6~", key::PgDn},
    {"Shift+Up is Up", "\x1b[1;2A", key::Up},
    {"Ctrl+Left", "\x1b[1;5D", key::CtrlLeft},
    {"Ctrl+Right", "\x1b[1;5C", key::CtrlRight},
    {"Ctrl+Left old xterm", "\x1bO5D", key::CtrlLeft},
    {"Ctrl+Home", "\x1b[1;5H", key::CtrlHome},
    {"Ctrl+End", "\x1b[1;5F", key::CtrlEnd},
    {"Ctrl+Home tilde", "\x1b[1;5~", key::CtrlHome},
    {"Ctrl+End tilde", "\x1b[4;5~", key::CtrlEnd},
    {"Ctrl+PgUp", "\x1b[5;5~", key::CtrlPgUp},
    {"Ctrl+PgDn", "\x1b[6;5~", key::CtrlPgDn},
    {"Ctrl+Shift+PgDn", "\x1b[6;6~", key::CtrlPgDn},
    {"Shift+Tab", "\x1b[Z", key::ShiftTab},
    {"F1 xterm/tmux", "\x1bOP", key::F1},
    {"F2 xterm/tmux", "\x1bOQ", key::F2},
    {"F3 xterm/tmux", "\x1bOR", key::F3},
    {"F4 xterm/tmux", "\x1bOS", key::F4},
    {"F1 Linux", "\x1b[[A", key::F1},
    {"F2 Linux", "\x1b[[B", key::F2},
    {"F3 Linux", "\x1b[[C", key::F3},
    {"F4 Linux", "\x1b[[D", key::F4},
    {"F5 Linux", "\x1b[[E", key::F5},
    {"F1 vt220", "\x1b[11~", key::F1},
    {"F4 vt220", "\x1b[14~", key::F4},
    {"Ctrl+F1 xterm", "\x1b[1;5P", key::F1},
    {"F5", "\x1b[15~", key::F5},
    {"F6", "\x1b[17~", key::F6},
    {"F7", "\x1b[18~", key::F7},
    {"F8", "\x1b[19~", key::F8},
    {"F9", "\x1b[20~", key::F9},
    {"F10", "\x1b[21~", key::F10},
    {"F11", "\x1b[23~", key::F11},
    {"F12", "\x1b[24~", key::F12},
    {"Shift+F5", "\x1b[15;2~", key::F5},
    {"Backspace", "\x7f", key::Backspace},
    {"Ctrl+Backspace (xterm, tmux C-h)", "\x08", key::CtrlBackspace},
    {"Ctrl+Backspace modifyOtherKeys", "\x1b[27;5;127~", key::CtrlBackspace},
    {"Ctrl+Backspace CSI u", "\x1b[127;5u", key::CtrlBackspace},
    {"Enter", "\r", key::Enter},
    {"keypad Enter application", "\x1bOM", key::Enter},
    {"keypad 5 application", "\x1bOu", '5'},
    {"Tab", "\t", key::Tab},
    {"Esc alone", "\x1b", key::Esc},
    {"Ctrl+A is Home", "\x01", key::Home},
    {"Ctrl+C is PgDn", "\x03", key::PgDn},
    {"Ctrl+D is Right", "\x04", key::Right},
    {"Ctrl+E is Up", "\x05", key::Up},
    {"Ctrl+F is End", "\x06", key::End},
    {"Ctrl+G is Del", "\x07", key::Del},
    {"Ctrl+R is PgUp", "\x12", key::PgUp},
    {"Ctrl+S is Left", "\x13", key::Left},
    {"Ctrl+T", "\x14", key::CtrlT},
    {"Ctrl+U", "\x15", key::CtrlU},
    {"Ctrl+V is Ins", "\x16", key::Ins},
    {"Ctrl+W is Ctrl+End", "\x17", key::CtrlEnd},
    {"Ctrl+X is Down", "\x18", key::Down},
    {"Ctrl+Y", "\x19", key::CtrlY},
    {"Ctrl+Z is Ctrl+Left", "\x1a", key::CtrlLeft},
    {"Ctrl+\\ is Ctrl+Break", "\x1c", key::CtrlBreak},
    {"Ctrl+] is Ctrl+Home", "\x1d", key::CtrlHome},
    {"Alt+1", "\x1b" "1", key::Alt1},
    {"Alt+0", "\x1b" "0", key::Alt0},
    {"Alt+5", "\x1b" "5", key::Alt5},
    {"Alt+9", "\x1b" "9", key::Alt9},
    {"Alt+Z", "\x1bz", key::AltZ},
    {"Alt+Shift+Z", "\x1bZ", key::AltZ},
    {"Alt+C", "\x1b" "c", key::AltC},
    {"Alt+A", "\x1b" "a", key::AltA},
    {"Alt+M", "\x1bm", key::AltM},
    {"Alt+O alone", "\x1bo", key::AltO},
    {"Alt+Shift+O alone", "\x1bO", key::AltO},
    {"Alt+C CSI u", "\x1b[99;3u", key::AltC},
    {"Alt+1 modifyOtherKeys", "\x1b[27;3;49~", key::Alt1},
    {"space", " ", key::Space},
    {"letter", "v", 'v'},
    {"tilde", "~", '~'},
    {"e acute in UTF-8", "\xc3\xa9", 0x82},
    {"a grave in UTF-8", "\xc3\xa0", 0x85},
    {"box drawing in UTF-8", "\xe2\x95\x90", 0xCD},
    {"no-break space in UTF-8", "\xc2\xa0", 0xFF},
};

TEST(KeyDecoder, DecodesEveryKeyOfTheKeyTable) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keysOf({c.bytes}), std::vector<int>{c.code});
    }
}

TEST(KeyDecoder, EightBitMetaIsAltWhenTheInputIsNotUtf8) {
    KeyDecoderOptions latin;
    latin.utf8Input = false;
    EXPECT_EQ(keysOf({"\xb1\xb0\xb5\xfa\xe3"}, latin),
              (std::vector<int>{key::Alt1, key::Alt0, key::Alt5, key::AltZ, key::AltC}));
    // In UTF-8 the same bytes are no characters at all.
    EXPECT_TRUE(keysOf({"\xb1\xb0"}).empty());
}

// Under a locale that is not UTF-8 the input is still read as UTF-8: only a byte
// that begins no valid UTF-8 character is Alt (8-bit meta), and the bytes after it
// are read again as input of their own.
TEST(KeyDecoder, UnderALocaleThatIsNotUtf8TypedLettersStayLettersAndOtherHighBytesAreAlt) {
    KeyDecoderOptions latin;
    latin.utf8Input = false;
    struct LatinCase {
        const char* what;
        std::vector<std::string> chunks;
        std::vector<int> codes;
    };
    const std::vector<LatinCase> cases = {
        {"the accented vowels and c cedilla",
         {"\xc3\xa0\xc3\xa8\xc3\xa9\xc3\xac\xc3\xb2\xc3\xb9\xc3\xa7"},
         {0x85, 0x8A, 0x82, 0x8D, 0x95, 0x97, 0x87}},
        {"a name typed with its accent", {"Niccol\xc3\xb2"}, {'N', 'i', 'c', 'c', 'o', 'l', 0x95}},
        {"a box drawing character", {"\xe2\x95\x90"}, {0xCD}},
        {"Alt+C alone", {"\xe3"}, {key::AltC}},
        {"Alt+C, then a key after a pause", {"\xe3", "c"}, {key::AltC, 'c'}},
        {"Alt+C, then a plain key at once", {"\xe3" "c"}, {key::AltC, 'c'}},
        {"a lead byte alone is Alt: Alt+C as 0xC3", {"\xc3", "\xa8"}, {key::AltC}},
        {"a sequence that breaks off: Alt, then each byte of its own", {"\xe3\xb1", "x"}, {key::AltC, key::Alt1, 'x'}},
        {"Alt+C before Esc", {"\xe3\x1b"}, {key::AltC, key::Esc}},
        {"an overlong form is no character", {"\xc1\x81"}, {key::AltA}},
        {"a surrogate is no character", {"\xed\xa0\x80"}, {key::AltM}},
        {"a character code page 437 lacks is passed over, not Alt", {"\xe2\x82\xac"}, {}},
    };
    for (const LatinCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keysOf(c.chunks, latin), c.codes);
    }
    // Under UTF-8 the bytes that begin no character are passed over.
    EXPECT_TRUE(keysOf({"\xe3", "\xc1\x81", "\xed\xa0\x80"}).empty());
}

TEST(KeyDecoder, BackspaceSendingCtrlHMakesBothBytesBackspace) {
    KeyDecoderOptions options;
    options.backspaceByte = 0x08;
    EXPECT_EQ(keysOf({"\x08\x7f"}, options), (std::vector<int>{key::Backspace, key::Backspace}));
}

TEST(KeyDecoder, EscapeFollowedLaterByAKeyIsEscThenTheKey) {
    EXPECT_EQ(keysOf({"\x1b", "c"}), (std::vector<int>{key::Esc, 'c'}));
    EXPECT_EQ(keysOf({"\x1b", "[A"}), (std::vector<int>{key::Esc, '[', 'A'}));
    EXPECT_EQ(keysOf({"\x1bO", "A"}), (std::vector<int>{key::AltO, 'A'}));
}

// The keys the decoder gives when the program reads, without waiting, only once every
// byte has long arrived: the delays are those between the arrival stamps.
std::vector<int> keysReadLate(const std::vector<StampedByteSource::Arrival>& arrivals) {
    StampedByteSource source(arrivals);
    source.busyUntil(5000);
    KeyDecoder decoder(source);
    std::vector<int> codes;
    while (auto event = decoder.next(0)) codes.push_back(event->key);
    EXPECT_TRUE(source.done());
    return codes;
}

TEST(KeyDecoder, DelaysCountFromWhenTheBytesArrivedNotFromWhenTheyWereRead) {
    struct LateCase {
        const char* what;
        std::vector<StampedByteSource::Arrival> arrivals;
        std::vector<int> codes;
    };
    const std::vector<LateCase> cases = {
        {"Esc, x 150 ms later", {{0, "\x1b"}, {150, "x"}}, {key::Esc, 'x'}},
        {"Esc, x 41 ms later", {{0, "\x1b"}, {41, "x"}}, {key::Esc, 'x'}},
        {"a key before Esc stays its own key", {{0, "a"}, {100, "\x1b"}, {250, "x"}}, {'a', key::Esc, 'x'}},
        {"Alt as one burst", {{0, "\x1bx"}}, {key::AltX}},
        {"Alt within the delay", {{0, "\x1b"}, {40, "x"}}, {key::AltX}},
        {"Esc, then Alt+C", {{0, "\x1b"}, {200, "\x1b"}, {210, "c"}}, {key::Esc, key::AltC}},
        {"two sequences", {{0, "\x1b[B"}, {100, "\x1b"}, {101, "[A"}}, {key::Down, key::Up}},
        {"Esc long before the rest", {{0, "\x1b"}, {100, "[A"}}, {key::Esc, '[', 'A'}},
        {"each byte counts from the one before it", {{0, "\x1b["}, {30, "1;5"}, {60, "D"}}, {key::CtrlLeft}},
        {"a string cut by a pause", {{0, "\x1b]0;ti"}, {200, "a"}}, {'a'}},
    };
    for (const LateCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keysReadLate(c.arrivals), c.codes);
    }
}

TEST(KeyDecoder, AWaitForTheRestOfASequenceEndsWithTheDelayAfterItsArrival) {
    // Esc came 30 ms before the program read it: it waits 10 ms more, not 40.
    StampedByteSource source({{0, "\x1b"}, {45, "x"}});
    source.busyUntil(30);
    KeyDecoder decoder(source);
    EXPECT_EQ(decoder.next(0)->key, key::Esc);
    EXPECT_EQ(source.nowMs(), 40);
    EXPECT_EQ(decoder.next(-1)->key, 'x');
}

TEST(KeyDecoder, TwoEscapesAreTwoEscKeysAndEscBeforeASequenceStaysApart) {
    EXPECT_EQ(keysOf({"\x1b\x1b"}), (std::vector<int>{key::Esc, key::Esc}));
    EXPECT_EQ(keysOf({"\x1b\x1b[B"}), (std::vector<int>{key::Esc, key::Down}));
    EXPECT_EQ(keysOf({"\x1b\r"}), (std::vector<int>{key::Esc, key::Enter}));
}

TEST(KeyDecoder, KeysTypedAheadComeOutInOrder) {
    EXPECT_EQ(keysOf({"a\x1b[B\x1b" "1\x1b[6~\x7f\xc3\xa8z"}),
              (std::vector<int>{'a', key::Down, key::Alt1, key::PgDn, key::Backspace, 0x8A, 'z'}));
}

TEST(KeyDecoder, InputWithoutAKeyCodeIsPassedOver) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"Ctrl+Up", "\x1b[1;5A"},
        {"Alt+Left", "\x1b[1;3D"},
        {"Ctrl+Ins", "\x1b[2;5~"},
        {"unknown tilde key", "\x1b[99~"},
        {"bracketed paste mark", "\x1b[200~"},
        {"keypad centre", "\x1b[E"},
        {"sequence with intermediate", "\x1b[ q"},
        {"Alt+comma", "\x1b,"},
        {"Alt+[ alone", "\x1b["},
        {"Ctrl+Space", std::string(1, '\0')},
        {"euro sign (not in code page 437)", "\xe2\x82\xac"},
        {"smiley has code 1, no character", "\xe2\x98\xba"},
        {"house sign would be 127", "\xe2\x8c\x82"},
        {"stray continuation byte", "\x80"},
        {"overlong slash", "\xc0\xaf"},
        {"emoji", "\xf0\x9f\x98\x80"},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(keysOf({bytes}).empty());
    }
}

TEST(KeyDecoder, ABrokenSequenceLosesNoFollowingKey) {
    EXPECT_EQ(keysOf({"\x1b[1;\x03"}), (std::vector<int>{key::PgDn}));
    EXPECT_EQ(keysOf({"\xc3" "a"}), (std::vector<int>{'a'}));
    EXPECT_EQ(keysOf({"\x1b[1;5", "x"}), (std::vector<int>{'x'}));
}

// Terminal strings (OSC, DCS, APC, PM, SOS): each is swallowed whole up to its
// terminator, BEL or ESC \, and the key after it comes through.
TEST(KeyDecoder, TerminalStringsAreSwallowedUpToTheirTerminator) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"OSC window title ended by BEL", "\x1b]0;title\x07"},
        {"OSC ended by ESC \\", "\x1b]0;title\x1b\\"},
        {"OSC colour reply", "\x1b]11;rgb:0000/0000/0000\x1b\\"},
        {"OSC with UTF-8 text", "\x1b]2;caff\xc3\xa8\x07"},
        {"empty OSC", "\x1b]\x07"},
        {"DCS sixel", "\x1bPq#0;2;0;0;0\x1b\\"},
        {"DCS reply ended by BEL", "\x1bP1$r0m\x07"},
        {"APC", "\x1b_Gi=1;OK\x1b\\"},
        {"PM", "\x1b^private\x1b\\"},
        {"SOS", "\x1bXstring\x07"},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(keysOf({bytes + "a"}), std::vector<int>{'a'});
        EXPECT_EQ(keysOf({"b" + bytes, "\x1b[B"}), (std::vector<int>{'b', key::Down}));
    }
}

TEST(KeyDecoder, ATerminalStringWithoutItsTerminatorEndsAtAPauseAnEscapeOrItsLengthLimit) {
    // Nothing follows the introducer in time: Alt with that key, as typed.
    EXPECT_EQ(keysOf({"\x1bP", "a"}), (std::vector<int>{key::AltP, 'a'}));
    EXPECT_EQ(keysOf({"\x1bX"}), std::vector<int>{key::AltX});
    // The terminator was lost: the key typed after the pause is kept.
    EXPECT_EQ(keysOf({"\x1b]0;title", "a"}), std::vector<int>{'a'});
    // An ESC that starts something else ends the string and is read again.
    EXPECT_EQ(keysOf({"\x1b]0;title\x1b[B"}), std::vector<int>{key::Down});
    EXPECT_EQ(keysOf({"\x1bPq#0\x1b" "1"}), std::vector<int>{key::Alt1});
    // Past the limit, whatever came with the string is input again.
    const std::string unended = "\x1b]" + std::string(kLongestTerminalString, 'y');
    EXPECT_EQ(keysOf({unended + "ab"}), (std::vector<int>{'a', 'b'}));
    EXPECT_TRUE(keysOf({unended.substr(0, unended.size() - 1) + "\x07"}).empty());
}

TEST(KeyDecoder, LeftClicksInSgrAndX10Form) {
    // SGR: ESC [ < button ; column ; row M, from 1.
    auto events = decodeAll({"\x1b[<0;36;14M\x1b[<0;36;14m"});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::Click);
    EXPECT_EQ(events[0].row, 13);
    EXPECT_EQ(events[0].column, 35);
    // X10: ESC [ M, then button, column, row plus 32; release is button 3.
    events = decodeAll({"\x1b[M" "\x20\x21\x21" "\x1b[M" "\x23\x21\x21" "\x1b[M" "\x20\x70\x39"});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].row, 0);
    EXPECT_EQ(events[0].column, 0);
    EXPECT_EQ(events[1].row, 24);
    EXPECT_EQ(events[1].column, 79);
}

TEST(KeyDecoder, OtherMouseReportsAreNoClicks) {
    EXPECT_TRUE(decodeAll({"\x1b[<2;10;10M"}).empty());   // right button
    EXPECT_TRUE(decodeAll({"\x1b[<1;10;10M"}).empty());   // middle button
    EXPECT_TRUE(decodeAll({"\x1b[<64;10;10M"}).empty());  // wheel
    EXPECT_TRUE(decodeAll({"\x1b[<32;10;10M"}).empty());  // drag
    EXPECT_TRUE(decodeAll({"\x1b[<0;0;10M"}).empty());    // no column 0
    EXPECT_TRUE(decodeAll({"\x1b[M\x22\x30\x30"}).empty());
}

TEST(KeyDecoder, NonWaitingReadFindsNothingAndLeavesTheInputAlone) {
    StampedByteSource source(spacedApart({"", "\x1b[B"}));
    KeyDecoder decoder(source);
    EXPECT_FALSE(decoder.next(0).has_value());
    const auto event = decoder.next(-1);
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->key, key::Down);
}

// An event as text, so that keys and clicks compare in one list.
std::string shown(const InputEvent& event) {
    if (event.kind == InputEvent::Kind::Click)
        return "click " + std::to_string(event.row) + "," + std::to_string(event.column);
    return "key " + std::to_string(event.key);
}

// A signal's wake-up between any two bytes of an input is no pause: the decoder
// handles the signal and goes on waiting for the rest of the input.
TEST(KeyDecoder, AWakeUpInsideAnInputHandsOverTheSignalAndTheInputStaysWhole) {
    const auto keyShown = [](int code) { return "key " + std::to_string(code); };
    struct WakeCase {
        const char* what;
        std::string bytes;      // the input, woken between any two of its bytes
        std::string following;  // a key after it, in the same burst
        std::string event;
    };
    const std::vector<WakeCase> cases = {
        {"CSI Down", "\x1b[B", "", keyShown(key::Down)},
        {"CSI Ctrl+Left", "\x1b[1;5D", "", keyShown(key::CtrlLeft)},
        {"CSI PgDn", "\x1b[6~", "", keyShown(key::PgDn)},
        {"Linux F3", "\x1b[[C", "", keyShown(key::F3)},
        {"SS3 Up", "\x1bOA", "", keyShown(key::Up)},
        {"SS3 Ctrl+Right", "\x1bO5C", "", keyShown(key::CtrlRight)},
        {"OSC", "\x1b]0;title\x07", "a", keyShown('a')},
        {"DCS ended by ESC \\", "\x1bP1$r0m\x1b\\", "a", keyShown('a')},
        {"Alt+C", "\x1b" "c", "", keyShown(key::AltC)},
        {"Alt+O", "\x1bO", "", keyShown(key::AltO)},
        {"UTF-8 e grave", "\xc3\xa8", "", keyShown(0x8A)},
        {"UTF-8 box drawing", "\xe2\x95\x90", "", keyShown(0xCD)},
        {"SGR click", "\x1b[<0;36;14M", "", "click 13,35"},
        {"X10 click", "\x1b[M\x20\x21\x21", "", "click 0,0"},
    };
    for (const WakeCase& c : cases) {
        for (size_t split = 1; split < c.bytes.size(); ++split) {
            SCOPED_TRACE(std::string(c.what) + ", woken after byte " + std::to_string(split));
            // Every byte within 2 ms, the wake-up at 1 ms.
            StampedByteSource source({{0, c.bytes.substr(0, split)}, {2, c.bytes.substr(split) + c.following}}, {1});
            KeyDecoder decoder(source);
            int wakes = 0;
            const std::function<void()> onWake = [&] { ++wakes; };
            std::vector<std::string> events;
            while (auto event = decoder.next(-1, onWake)) events.push_back(shown(*event));
            EXPECT_EQ(events, std::vector<std::string>{c.event});
            EXPECT_EQ(wakes, 1);
            EXPECT_TRUE(source.done());
        }
    }
}

TEST(KeyDecoder, AfterAWakeUpTheRestOfAnInputStillHasItsDeadlineFromTheArrivalStamps) {
    struct LateCase {
        const char* what;
        std::vector<StampedByteSource::Arrival> arrivals;
        std::vector<std::int64_t> wakesMs;
        std::vector<int> codes;
        int wakesHandled;
    };
    const std::vector<LateCase> cases = {
        {"rest within the delay", {{0, "\x1b"}, {40, "[B"}}, {39}, {key::Down}, 1},
        {"rest too late", {{0, "\x1b"}, {41, "[B"}}, {30}, {key::Esc, '[', 'B'}, 1},
        {"several wake-ups", {{0, "\x1b"}, {20, "[1;"}, {50, "5D"}}, {5, 10, 45}, {key::CtrlLeft}, 3},
        {"a wake-up past the deadline is not waited for", {{0, "\x1b"}, {100, "x"}}, {60}, {key::Esc, 'x'}, 0},
    };
    for (const LateCase& c : cases) {
        SCOPED_TRACE(c.what);
        StampedByteSource source(c.arrivals, c.wakesMs);
        KeyDecoder decoder(source);
        int wakes = 0;
        const std::function<void()> onWake = [&] { ++wakes; };
        std::vector<int> codes;
        // A wake-up before a key begins ends the call with nothing; the next goes on.
        for (int calls = 0; calls < 20 && !source.done(); ++calls)
            if (auto event = decoder.next(-1, onWake)) codes.push_back(event->key);
        while (auto event = decoder.next(0, onWake)) codes.push_back(event->key);
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(wakes, c.wakesHandled);
    }
}

TEST(KeyDecoder, AWakeUpBeforeAKeyBeginsEndsTheWaitWithNothing) {
    StampedByteSource source({{10, "\x1b[B"}}, {5});
    KeyDecoder decoder(source);
    int wakes = 0;
    const std::function<void()> onWake = [&] { ++wakes; };
    EXPECT_FALSE(decoder.next(-1, onWake).has_value());
    EXPECT_EQ(source.nowMs(), 5);
    EXPECT_EQ(wakes, 0);  // the caller looks at the signals itself
    const auto event = decoder.next(-1, onWake);
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->key, key::Down);
}

TEST(KeyDecoder, AWakeUpHandlerThatThrowsLeavesThroughTheDecoder) {
    StampedByteSource source({{0, "\x1b"}, {2, "[B"}}, {1});
    KeyDecoder decoder(source);
    struct Ending {};
    const std::function<void()> onWake = [] { throw Ending{}; };
    EXPECT_THROW(decoder.next(-1, onWake), Ending);
}

}  // namespace
}  // namespace griv::terminal
