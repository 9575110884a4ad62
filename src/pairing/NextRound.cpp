// FGENERAZIONETURNOSUCCESSIVO: "Generazione turno successivo", the pairing search
// for the next round.

#include "notices/Notices.h"
#include "pairing/PairingOperations.h"
#include "pairing/PairingScreen.h"
#include "pairing/PairingTables.h"
#include "pairing/SearchLoop.h"
#include "platform/Context.h"

namespace griv {

void FGENERAZIONETURNOSUCCESSIVO(Context& context) {
    GRIV_FRAME(context, "FGENERAZIONETURNOSUCCESSIVO");
    screen::Screen& screen = context.screen();
    screen.clear();
    // The starting time of day and the seconds of the clock are taken before the loading, so the
    // search's start covers the loading as well.
    const pairing::SearchStart start{context.clock.timeOfDay(), static_cast<double>(context.clock.millis()) / 1000.0};

    GRIV_AT(context);
    const pairing::PairingInput input = pairing::readPairingInput(context.tables);
    int shown = 0;
    const pairing::PairingData data = pairing::loadPairingData(input, [&](int player, int players) {
        pairing::showLoadingProgress(screen, player, players);
        // A large register keeps the cancel key and the terminal alive.
        if (++shown % 1024 == 0) context.console.pollCancel();
    });

    GRIV_AT(context);
    pairing::PairingLog log;
    // The search runs until Esc; it returns the kept order and writes its progress to the log.
    const std::vector<pairing::PlayerId> kept = pairing::searchUntilEsc(context, data, context.shuffle, start, log);
    log.endOfSearch();
    // Drops keys typed during the search, so none of them answers the confirmation box.
    context.console.clearTypeAhead();

    GRIV_AT(context);
    // The round is appended only when "SI" is chosen; otherwise the tables are left unchanged.
    if (notices::confirmationBox(context, "Accetti il nuovo turno?")) pairing::appendRound(context.tables, data, kept);
}

}  // namespace griv
