// Menu operations not written yet: each returns at once. An operation's own
// source file replaces its line here.

#include "shell/Operations.h"

namespace griv {

void FCREAARCHIVI(Context&) {}
void FARCHIVIOGIOCATORI(Context&) {}
void FSCHEDAGIOCATORE(Context&) {}
void FEDITINGMANUALEPARTITE(Context&) {}
void FELIMINAZIONEACCOPPIAMENTI(Context&) {}
void FCLASSIFICA(Context&) {}

}  // namespace griv
