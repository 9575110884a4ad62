#pragma once
// The games browser: the games of `partite` one line per game, with the result
// hot keys and the deletion of a game. It works on the table as its caller left
// it open in the current work area (order, filter and record pointer included).

#include <string>
#include <vector>

namespace griv {
struct Context;

// Returns on Esc, the record pointer on the highlighted game, the table still open.
void FVISUALIZZAPARTITEEATTENDEPUNTEGGIO(Context& context);

}  // namespace griv

namespace griv::results {

// The game line of the current record: both names, the two trimmed results joined
// by " - ", the round in 3 characters and `totpunti` in 6 (60 characters with
// results below 10).
std::string gameLine(Context& context);

// Colour-list slots of the current game: (1, 2) with a result other than 0-0, else (3, 4).
std::vector<int> gameColours(Context& context);

}  // namespace griv::results
