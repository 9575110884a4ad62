#pragma once
// The console the whole program draws on and reads keys from: the cell screen,
// the type-ahead of 50 keys, the cancel key, and when output reaches the backend.

#include <chrono>
#include <deque>
#include <optional>

#include "platform/console/Backend.h"
#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/CallChain.h"
#include "platform/screen/Screen.h"

namespace griv::console {

inline constexpr size_t kTypeAhead = 50;

class Console {
public:
    Console(Backend& backend, runtime::CallChain& calls) : backend_(backend), calls_(calls) {}

    screen::Screen screen;

    // Waits for a key (the screen reaches the backend first). Mouse clicks are passed over.
    int readKey();
    // A key from the type-ahead or the backend without waiting; 0 when none is pending.
    int pollKey();
    // Waits for a key or a left mouse click (the message box).
    InputEvent readKeyOrClick();

    void clearTypeAhead();
    // Puts a key back at the head of the type-ahead, to be read next.
    void putBack(int key);

    // Called at regular intervals by long computations: takes pending input into the
    // type-ahead, honours the cancel key, and lets the screen reach the backend at
    // most every few tens of milliseconds.
    void pollCancel();

    // Sends what changed to the backend now.
    void flush();
    void beep(int hertz, int ticks);

private:
    // Takes every event the backend has ready (waiting up to timeoutMs for the first).
    void pump(int timeoutMs);
    void enqueue(const InputEvent& event);
    [[noreturn]] void cancel();

    Backend& backend_;
    runtime::CallChain& calls_;
    std::deque<InputEvent> typeAhead_;
    std::chrono::steady_clock::time_point lastFlush_{};
};

}  // namespace griv::console
