/*
 * Sets up and tears down a fresh working directory for each test, and reads console rows back as
 * UTF-8 so tests can compare them.
 */
#include "support/Session.h"

#include <random>

#include "support/Utf8Text.h"

namespace griv::testing {

TemporaryDirectory::TemporaryDirectory() : previous_(std::filesystem::current_path()) {
    std::random_device device;
    // Draws random names until create_directory reports that it made a new directory, so an
    // existing one is never reused.
    for (;;) {
        path_ = std::filesystem::temp_directory_path() / ("griv-test-" + std::to_string(device()));
        if (std::filesystem::create_directory(path_)) break;
    }
    std::filesystem::current_path(path_);
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string Session::row(int r, int from, int to) const {
    return utf8Text(context.console.screen.rowText(r, from, to));
}

}  // namespace griv::testing
