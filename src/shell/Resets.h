#pragma once
// The main menu's two resets, each behind its confirmation box. Each takes only the
// context: it clears the screen, opens the tables it needs, does its work, closes
// them and returns with the start colours in force.

namespace griv {
struct Context;

void FCREAARCHIVI(Context& context);                // 1  new archives
void FELIMINAZIONEACCOPPIAMENTI(Context& context);  // 13 delete all pairings

}  // namespace griv
