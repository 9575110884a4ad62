#include "platform/runtime/VersionText.h"

// Only for the version macro of the library's header; nothing here draws.
#if __has_include(<curses.h>)
#include <curses.h>
#endif

#ifndef GRIV_COMPILER_TEXT
#define GRIV_COMPILER_TEXT "C++"
#endif
#ifndef GRIV_CURSES_TEXT
#define GRIV_CURSES_TEXT "curses"
#endif

namespace griv::runtime {

std::string versionText() {
    std::string text = GRIV_COMPILER_TEXT ", " GRIV_CURSES_TEXT;
#ifdef NCURSES_VERSION
    text += " " NCURSES_VERSION;
#endif
    return text;
}

}  // namespace griv::runtime
