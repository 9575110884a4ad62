#pragma once
// The four operations that end in a report file, for the tests of what happens to
// the report: each with the keys that take it from its start to the listing, and
// the first line of the done notice that names the report.

#include <vector>

#include "platform/Context.h"
#include "platform/keyboard/KeyCodes.h"
#include "players/PlayerOperations.h"
#include "results/ResultOperations.h"
#include "standings/StandingsOperations.h"

namespace griv::testing {

struct ReportOperation {
    const char* report;
    void (*operation)(Context&);
    std::vector<int> keys;  // up to the listing
    const char* notice;     // its first line, as the box breaks it
};

inline const std::vector<ReportOperation>& reportOperations() {
    static const std::vector<ReportOperation> operations = {
        {"giocatori.txt", &FARCHIVIOGIOCATORI, {key::Esc}, "I nomi dei giocatori sono stati memorizzati nel file"},
        {"scheda.txt", &FSCHEDAGIOCATORE, {key::Esc, key::Esc}, "Le partite sono state memorizzate nel file SCHEDA.TXT."},
        {"partite.txt", &FVISUALIZZAPARTITE, {key::Esc}, "Le partite sono state memorizzate nel file PARTITE.TXT."},
        {"classifica.txt", &FCLASSIFICA, {key::Esc}, "La classifica e' stata memorizzata nel file"},
    };
    return operations;
}

}  // namespace griv::testing
