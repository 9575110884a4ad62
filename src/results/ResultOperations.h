#pragma once
// The main menu's entries of the games and their results. Each takes only the
// context: it clears the screen, opens the tables it needs, does its work, closes
// them and returns with the start colours in force.

namespace griv {
struct Context;

void FVISUALIZZAPARTITE(Context& context);      // 10 all-games view
void FVISUALIZZAULTIMOTURNO(Context& context);  // 11 last-round view
void FEDITINGMANUALEPARTITE(Context& context);  // 12 raw editing

}  // namespace griv
