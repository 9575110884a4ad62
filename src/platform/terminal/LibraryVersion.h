#pragma once
// The name and version of the terminal library the backend draws with, for the
// line of the main screen that says what the program was built with.

#include <string>

namespace griv::terminal {

// For example "ncursesw 6.4": the library's name from the build, its version from
// the library's own header.
std::string libraryVersionText();

}  // namespace griv::terminal
