#pragma once
// The operations of the main menu. Each is a procedure without parameters and
// without result beyond the context: it clears the screen, opens the tables it
// needs, does its work, closes them and returns with the start colours in force.

namespace griv {
struct Context;

void FCREAARCHIVI(Context& context);                         // 1  new archives
void FARCHIVIOGIOCATORI(Context& context);                   // 3  register editor
void FNOMICASUALI(Context& context);                         // 4  random players
void FSCHEDAGIOCATORE(Context& context);                     // 5  player card
void FIMPORTAGIOCATOREDATXT(Context& context);               // 6  import of players
void FGENERAZIONETURNOSUCCESSIVO(Context& context);          // 8  pairing search
void FVISUALIZZAPARTITE(Context& context);                   // 10 all-games view
void FVISUALIZZAULTIMOTURNO(Context& context);               // 11 last-round view
void FEDITINGMANUALEPARTITE(Context& context);               // 12 raw editing
void FELIMINAZIONEACCOPPIAMENTI(Context& context);           // 13 delete all pairings
void FCLASSIFICA(Context& context);                          // 14 standings
void FBENCHMARK(Context& context);                           // 16 speed benchmark
void FTESSILVARNO(Context& context);                         // 17 maker's screen
void FDONAZIONE(Context& context);                           // 18 donation appeal

}  // namespace griv
