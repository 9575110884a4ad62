// "Inserimento Giocatori Casuali": a fresh register of players drawn at random,
// without repetition, from the built-in given names.

#include <string>
#include <vector>

#include "notices/Notices.h"
#include "platform/Context.h"
#include "platform/dialogs/EntryField.h"
#include "platform/runtime/Text.h"
#include "players/GivenNames.h"
#include "players/PlayerOperations.h"
#include "store/TableCreators.h"

namespace griv {

void FNOMICASUALI(Context& context) {
    GRIV_FRAME(context, "FNOMICASUALI");
    screen::Screen& screen = context.screen();
    screen.clear();
    if (!notices::confirmationBox(context, store::kNewArchivesQuestion)) return;

    // Capitalised copies: every entry begins with a letter; bytes above 0x7F stay.
    std::vector<std::string> names(players::kGivenNames.begin(), players::kGivenNames.end());
    for (std::string& name : names) name[0] = runtime::upperCase(name[0]);
    std::vector<char> used(names.size(), 0);
    runtime::Number count = runtime::Number::whole(0);

    GRIV_AT(context);
    const std::string prompt = "Quanti giocatori casuali vuoi generare ? ";
    screen.write(5, 10, prompt);
    dialogs::EntryList fields;
    fields.add({5, 10 + static_cast<int>(prompt.size()) + 1, count, "nNumeroGiocatori", "99999",
                [&] { return count.value <= static_cast<double>(names.size()); }});
    fields.show(context);
    fields.read(context);  // however the read ends, Esc included, the steps below run
    fields.clear();

    GRIV_AT(context);
    FCREAARCHIVIOGIOCATORI(context);
    FCREAARCHIVIOPARTITE(context);
    table::WorkAreas& tables = context.tables;
    tables.open(store::kPlayersTable);
    const table::FieldHandle nameField = tables.field(store::playerField::kName);
    const int recordsBefore = tables.recordCount();  // 0 unless the register could not be made anew
    const auto last = static_cast<std::int64_t>(names.size());
    for (double k = 1; k <= count.value; ++k) {
        std::int64_t i = 0;
        do {
            i = context.random.between(context.clock, 1, last);
        } while (used[static_cast<size_t>(i - 1)] != 0);
        used[static_cast<size_t>(i - 1)] = 1;
        tables.append();
        tables.put(nameField, names[static_cast<size_t>(i - 1)]);
    }
    // An append given up (a full disk) adds no record: the notice counts those stored.
    const runtime::Number stored = runtime::Number::whole(tables.recordCount() - recordsBefore);
    tables.close();

    GRIV_AT(context);
    notices::doneNotice(context, "Sono stati aggiunti in archivio " + runtime::trimmedNumberText(stored) + " giocatori.");
}

}  // namespace griv
