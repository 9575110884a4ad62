#pragma once
// What the console needs of a display and keyboard: the terminal backend and
// the virtual backend of the tests both implement this.

#include <optional>

#include "platform/screen/Screen.h"

namespace griv::console {

struct InputEvent {
    enum class Kind { Key, Click } kind = Kind::Key;
    int key = 0;              // a code of platform/keyboard/KeyCodes.h
    int row = 0, column = 0;  // of a left mouse click
};

class Backend {
public:
    virtual ~Backend() = default;
    // Sends the cells that changed since the last call, and the cursor.
    virtual void present(screen::Screen& screen) = 0;
    // The next input, waiting at most `timeoutMs` (-1: as long as it takes, 0: not at all).
    virtual std::optional<InputEvent> nextEvent(int timeoutMs) = 0;
    // A tone of `hertz` for `ticks` of 1/18.2 s.
    virtual void beep(int hertz, int ticks) = 0;
};

}  // namespace griv::console
