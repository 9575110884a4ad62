#pragma once
// The speed benchmark: for just over 20 seconds it counts the passes of a loop
// that only reads the millisecond clock, and shows the count as the speed index.

#include <cstdint>

namespace griv {
struct Context;
namespace screen {
class Screen;
}
}  // namespace griv

namespace griv::side {

// The measuring loop. `startSeconds` is the clock reading taken before it (the
// milliseconds divided by 1000). Returns the number of clock readings made inside
// the loop, the one that finds more than 20 seconds elapsed included: at least 1.
std::int64_t countClockPasses(Context& context, double startSeconds);

// Row 9: the label from column 10 and the count in the picture
// "999,999,999,999,999,999", its last digit in column 66.
void showSpeedIndex(screen::Screen& screen, std::int64_t passes);

}  // namespace griv::side
