/*
 * Joins the library name given by the build (or "curses") and the header's NCURSES_VERSION with a
 * space.
 */
#include "platform/terminal/LibraryVersion.h"

#include <curses.h>

#ifndef GRIV_CURSES_TEXT
#define GRIV_CURSES_TEXT "curses"
#endif

namespace griv::terminal {

std::string libraryVersionText() { return GRIV_CURSES_TEXT " " NCURSES_VERSION; }

}  // namespace griv::terminal
