/*
 * Collects backend input into a bounded type-ahead queue and throws a cancellation as soon as a
 * cancel key arrives. The console presents the screen before every blocking wait and before a
 * beep, and while polling at most once per 40 ms when cells have changed. Reads drain pending
 * events without waiting before they look at the queue.
 */
#include "platform/console/Console.h"

#include "platform/runtime/Failure.h"

namespace griv::console {
namespace {
constexpr auto kFlushInterval = std::chrono::milliseconds(40);
}

void Console::cancel() { throw runtime::ProgramCancelled{calls_.cancelReport()}; }

void Console::enqueue(const InputEvent& event) {
    // The cancel test comes before the size check, so a cancel key still throws when the queue is
    // full; any other event past kTypeAhead is dropped.
    if (event.kind == InputEvent::Kind::Key && key::isCancel(event.key)) cancel();
    if (typeAhead_.size() < kTypeAhead) typeAhead_.push_back(event);
}

void Console::pump(int timeoutMs) {
    // Waits at most timeoutMs for the first event, then takes whatever else is already pending
    // without waiting.
    auto event = backend_.nextEvent(timeoutMs);
    while (event) {
        enqueue(*event);
        event = backend_.nextEvent(0);
    }
}

void Console::flush() {
    backend_.present(screen);
    lastFlush_ = std::chrono::steady_clock::now();
}

InputEvent Console::readKeyOrClick() {
    pump(0);
    while (typeAhead_.empty()) {
        // The screen is presented before the blocking wait, so the user sees what they are
        // answering.
        flush();
        pump(-1);
    }
    const InputEvent event = typeAhead_.front();
    typeAhead_.pop_front();
    return event;
}

int Console::readKey() {
    for (;;) {
        const InputEvent event = readKeyOrClick();
        if (event.kind == InputEvent::Kind::Key) return event.key;
    }
}

int Console::pollKey() {
    pump(0);
    // Clicks queued ahead of a key are discarded, not kept for later reads.
    while (!typeAhead_.empty()) {
        const InputEvent event = typeAhead_.front();
        typeAhead_.pop_front();
        if (event.kind == InputEvent::Kind::Key) return event.key;
    }
    return key::None;
}

void Console::clearTypeAhead() {
    pump(0);
    typeAhead_.clear();
}

// Pushed to the front, so it is read next; this bypasses the type-ahead limit.
void Console::putBack(int code) { typeAhead_.push_front(InputEvent{InputEvent::Kind::Key, code, 0, 0}); }

void Console::pollCancel() {
    pump(0);
    const auto now = std::chrono::steady_clock::now();
    if (now - lastFlush_ >= kFlushInterval && screen.anyDirty()) flush();
}

void Console::beep(int hertz, int ticks) {
    flush();
    backend_.beep(hertz, ticks);
}

}  // namespace griv::console
