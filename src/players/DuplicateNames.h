#pragma once
// The duplicate-name warning: one message box for every pair of equal player
// names in the register, in the order of the pairs (first record ascending, then
// second). It only reports; the register is not changed.

#include <cstddef>
#include <string>
#include <vector>

namespace griv {
struct Context;

// Opens giocatori in the current work area, reads every nominativo (marked
// records included), closes it, then shows the messages, each closed with its
// button or Esc before the next.
void FCONTROLLAGIOCATORIDOPPIONI(Context& context);

}  // namespace griv

namespace griv::players {

// For every pair i < j of exactly equal names, in the order (i ascending, then j
// ascending), the position i; a name stored k times yields k * (k - 1) / 2 entries.
// The names are grouped once, so the cost grows with the count of names and of
// pairs found, not with the square of the count.
std::vector<std::size_t> duplicatePairFirsts(const std::vector<std::string>& names);

}  // namespace griv::players
