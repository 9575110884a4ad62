/*
 * Keeps the cells the program presents in `shown` and hands out scripted events in order, each
 * after its quiet polls; after() sets the quiet count for the next queued event only.
 */
#include "support/VirtualBackend.h"

#include "support/Utf8Text.h"

namespace griv::console {

void VirtualBackend::present(screen::Screen& screen) {
    ++presents;
    for (int row = 0; row < screen::kRows; ++row) {
        // Only the row's dirty span is copied, and cells outside it keep what `shown` already
        // holds.
        const screen::DirtySpan span = screen.takeDirty(row);
        for (int c = span.first; c <= span.last; ++c) {
            const screen::Cell& cell = screen.at(row, c);
            shown.put(row, c, cell.byte, cell.attr);
        }
    }
    shown.setCursor(screen.cursorRow(), screen.cursorColumn());
    shown.setCursorShape(screen.cursorShape());
}

std::optional<InputEvent> VirtualBackend::nextEvent(int timeoutMs) {
    if (script_.empty()) {
        // A negative timeout is a blocking wait, which would hang with nothing scripted, so it
        // throws with the screen instead.
        if (timeoutMs < 0) throw ScriptExhausted("the program waits for a key the script does not have:\n" + dump());
        return std::nullopt;
    }
    Step& next = script_.front();
    // A waiting read skips any remaining quiet polls and takes the event at once.
    if (next.quietPolls > 0 && timeoutMs >= 0) {
        --next.quietPolls;
        return std::nullopt;
    }
    const InputEvent event = next.event;
    script_.pop_front();
    return event;
}

VirtualBackend& VirtualBackend::key(int code) {
    // The pending quiet count goes to this event alone and is then reset.
    script_.push_back({InputEvent{InputEvent::Kind::Key, code, 0, 0}, pendingQuiet_});
    pendingQuiet_ = 0;
    return *this;
}

VirtualBackend& VirtualBackend::keys(std::initializer_list<int> codes) {
    for (int code : codes) key(code);
    return *this;
}

VirtualBackend& VirtualBackend::text(std::string_view bytes) {
    for (unsigned char b : bytes) key(b);
    return *this;
}

VirtualBackend& VirtualBackend::click(int row, int column) {
    script_.push_back({InputEvent{InputEvent::Kind::Click, 0, row, column}, pendingQuiet_});
    pendingQuiet_ = 0;
    return *this;
}

VirtualBackend& VirtualBackend::after(int polls) {
    pendingQuiet_ = polls;
    return *this;
}

std::string VirtualBackend::dump() const {
    std::string out;
    for (int row = 0; row < screen::kRows; ++row) out += testing::utf8Text(shown.rowText(row)) + "\n";
    return out;
}

}  // namespace griv::console
