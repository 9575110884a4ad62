#pragma once
// A program context on the virtual console, in a fresh temporary working directory.

#include <filesystem>
#include <string>

#include "platform/Context.h"
#include "support/ManualClock.h"
#include "support/VirtualBackend.h"
#include "support/WholeFile.h"

namespace griv::testing {

// A fresh, empty directory that becomes the working directory for the object's
// lifetime, and is removed afterwards.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

struct Session {
    TemporaryDirectory directory;
    console::VirtualBackend backend;
    runtime::ManualClock clock;
    Context context{backend, clock};

    screen::Screen& screen() { return context.console.screen; }
    // The row's text as UTF-8, so tests can compare with "═╤═" and the like.
    std::string row(int r, int from = 0, int to = 79) const;
};

}  // namespace griv::testing
