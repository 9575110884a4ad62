#pragma once
// A session whose scripted keys reach the program only through waiting reads,
// one at a time, as if typed slowly; the screen shown at each waiting read is
// kept, so a test can look at every state a dialogue went through. Keys added
// with `typeAhead` are there at once instead, as if typed ahead.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Context.h"
#include "support/ManualClock.h"
#include "support/Session.h"
#include "support/VirtualBackend.h"

namespace griv::testing {

class KeyReadBackend final : public console::Backend {
public:
    explicit KeyReadBackend(console::VirtualBackend& script) : script_(script) {}

    void present(screen::Screen& screen) override { script_.present(screen); }
    std::optional<console::InputEvent> nextEvent(int timeoutMs) override {
        if (timeoutMs >= 0 && waitingReadsOnly) return std::nullopt;
        if (timeoutMs < 0) {
            screens.push_back(script_.shown);
            if (atWait) atWait(screens.size() - 1);
        }
        return script_.nextEvent(timeoutMs);
    }
    void beep(int hertz, int ticks) override { script_.beep(hertz, ticks); }

    std::vector<screen::Screen> screens;  // the screen shown at each waiting read, in order
    // Called at each waiting read with its index in `screens`, before the key is
    // handed out: where a test looks at the tables while the program waits.
    std::function<void(size_t)> atWait;
    // Hands nothing to non-waiting reads, whatever the script holds: nothing is typed ahead.
    bool waitingReadsOnly = false;

private:
    console::VirtualBackend& script_;
};

struct KeyReadSession {
    TemporaryDirectory directory;
    console::VirtualBackend script;
    KeyReadBackend backend{script};
    runtime::ManualClock clock;
    Context context{backend, clock};

    // Keys that only a waiting read finds.
    KeyReadSession& keys(std::initializer_list<int> codes) {
        for (int code : codes) script.after(1 << 30).key(code);
        return *this;
    }
    KeyReadSession& text(std::string_view bytes) {
        for (unsigned char b : bytes) script.after(1 << 30).key(b);
        return *this;
    }
    // Keys already waiting in the type-ahead at the first look.
    KeyReadSession& typeAhead(std::initializer_list<int> codes) {
        script.keys(codes);
        return *this;
    }
    KeyReadSession& typeAheadText(std::string_view bytes) {
        script.text(bytes);
        return *this;
    }
    const std::vector<screen::Screen>& screens() const { return backend.screens; }
};

}  // namespace griv::testing
