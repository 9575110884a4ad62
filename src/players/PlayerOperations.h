#pragma once
// The main menu's entries of the player register. Each takes only the context: it
// clears the screen, opens the tables it needs, does its work, closes them and
// returns with the start colours in force.

namespace griv {
struct Context;

void FARCHIVIOGIOCATORI(Context& context);      // 3  register editor
void FNOMICASUALI(Context& context);            // 4  random players
void FSCHEDAGIOCATORE(Context& context);        // 5  player card
void FIMPORTAGIOCATOREDATXT(Context& context);  // 6  import of players

}  // namespace griv
