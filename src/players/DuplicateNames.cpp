#include "players/DuplicateNames.h"

#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>

#include "platform/Context.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/runtime/Text.h"
#include "store/Schema.h"

namespace griv {
namespace players {

std::vector<std::size_t> duplicatePairFirsts(const std::vector<std::string>& names) {
    // later[i]: how many names after position i equal name i, which is the number
    // of pairs (i, j) that start at i. Walking from the end, a name's count of
    // occurrences seen so far is exactly that number.
    std::unordered_map<std::string_view, std::size_t> seen;
    seen.reserve(names.size());
    std::vector<std::size_t> later(names.size(), 0);
    for (std::size_t i = names.size(); i-- > 0;) later[i] = seen[names[i]]++;

    std::vector<std::size_t> firsts;
    for (std::size_t i = 0; i < names.size(); ++i) firsts.insert(firsts.end(), later[i], i);
    return firsts;
}

}  // namespace players

void FCONTROLLAGIOCATORIDOPPIONI(Context& context) {
    GRIV_FRAME(context, "FCONTROLLAGIOCATORIDOPPIONI");
    table::WorkAreas& tables = context.tables;

    std::vector<std::string> names;
    GRIV_AT(context);
    tables.open(store::kPlayersTable);
    const table::FieldHandle name = tables.field(store::playerField::kName);
    while (!tables.eof()) {
        table::Value value = tables.get(name);
        names.push_back(table::isText(value) ? std::move(std::get<std::string>(value)) : std::string());
        tables.skip();
    }
    tables.close();

    for (const std::size_t i : players::duplicatePairFirsts(names)) {
        GRIV_AT(context);
        dialogs::messageBox(context, "Il giocatore " + runtime::trimmed(names[i]) + " e' doppione", {"Ok"});
    }
}

}  // namespace griv
