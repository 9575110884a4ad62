#include "players/DuplicateNames.h"

#include "platform/Context.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/runtime/Text.h"
#include "store/NameIndex.h"
#include "store/TableReaders.h"

namespace griv {
namespace players {

std::vector<std::size_t> duplicatePairFirsts(const std::vector<std::string>& names) {
    // later[i]: how many names after position i equal name i, which is the number
    // of pairs (i, j) that start at i. Walking from the end, a name's count of
    // occurrences seen so far is exactly that number.
    const store::NameIndex index(names);
    const std::vector<store::PlayerId>& ids = index.entryIds();
    std::vector<std::size_t> seen(index.size(), 0);
    std::vector<std::size_t> later(names.size(), 0);
    for (std::size_t i = names.size(); i-- > 0;) later[i] = seen[ids[i]]++;

    std::vector<std::size_t> firsts;
    for (std::size_t i = 0; i < names.size(); ++i) firsts.insert(firsts.end(), later[i], i);
    return firsts;
}

}  // namespace players

void FCONTROLLAGIOCATORIDOPPIONI(Context& context) {
    GRIV_FRAME(context, "FCONTROLLAGIOCATORIDOPPIONI");
    table::WorkAreas& tables = context.tables;

    GRIV_AT(context);
    const std::vector<std::string> names = store::readRegisterNames(tables);

    for (const std::size_t i : players::duplicatePairFirsts(names)) {
        GRIV_AT(context);
        dialogs::messageBox(context, "Il giocatore " + runtime::trimmed(names[i]) + " e' doppione", {"Ok"});
    }
}

}  // namespace griv
