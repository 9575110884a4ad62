#pragma once
// The name and version of what the program was built with, for the main screen.

#include <string>

namespace griv::runtime {

// The compiler and the curses library, for example "GNU C++ 12.2.0, ncursesw 6.4".
std::string versionText();

}  // namespace griv::runtime
