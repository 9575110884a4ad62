#pragma once
// The main menu's entry of the pairing search. Each takes only the context: it
// clears the screen, opens the tables it needs, does its work, closes them and
// returns with the start colours in force.

namespace griv {
struct Context;

void FGENERAZIONETURNOSUCCESSIVO(Context& context);  // 8  pairing search

}  // namespace griv
