// The two destructive resets of the main menu: new archives (both tables emptied)
// and delete all pairings (the games table emptied), each after a confirmation.

#include "notices/Notices.h"
#include "platform/Context.h"
#include "shell/Resets.h"
#include "store/TableCreators.h"

namespace griv {

void FCREAARCHIVI(Context& context) {
    GRIV_FRAME(context, "FCREAARCHIVI");
    context.screen().clear();
    if (!notices::confirmationBox(context, store::kNewArchivesQuestion)) return;
    GRIV_AT(context);
    FCREAARCHIVIOGIOCATORI(context);
    GRIV_AT(context);
    FCREAARCHIVIOPARTITE(context);
}

void FELIMINAZIONEACCOPPIAMENTI(Context& context) {
    GRIV_FRAME(context, "FELIMINAZIONEACCOPPIAMENTI");
    context.screen().clear();
    if (!notices::confirmationBox(
            context, "L'operazione CANCELLA tutte le partite ma non l'archivio dei giocatori. Sei sicuro?")) {
        return;
    }
    GRIV_AT(context);
    FCREAARCHIVIOPARTITE(context);
}

}  // namespace griv
