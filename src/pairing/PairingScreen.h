#pragma once
// The search screen: the loading's progress line at row 11, the improvement at
// rows 1 to 7, the progress lines at rows 8 and 9 and the line at row 10.

#include <cstdint>
#include <string_view>

#include "platform/runtime/Number.h"
#include "platform/screen/Screen.h"

namespace griv::pairing {

// Row 11: "Controllo partite eventualmente disputate. Giocatore i/n".
void showLoadingProgress(screen::Screen& screen, int player, int players);

// Rows 1 to 5 of an improvement, on a cleared screen; rows 2 to 5 bright red when
// the round repeats a pair. Leaves the start colours in force.
void showImprovement(screen::Screen& screen, std::string_view startTime, const runtime::Number& quality,
                     bool repeat, std::uint64_t generation, std::string_view timeOfDay);
// Rows 6 and 7, after the improvement has gone to the log.
void showSearchNotice(screen::Screen& screen);

// Rows 8 and 9 at every multiple of 10,000 generations; `seconds` since the start.
void showProgress(screen::Screen& screen, std::uint64_t generation, double seconds);

// Row 10: 80 "=" in green.
void showSearchRule(screen::Screen& screen);

}  // namespace griv::pairing
