// Stand-in for the duplicate-name warning until its own source joins the build:
// one message box per pair of equal names, pairs in order. To be removed then.

#include <string>
#include <vector>

#include "platform/Context.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/runtime/Text.h"

namespace griv {

void FCONTROLLAGIOCATORIDOPPIONI(Context& context) {
    table::WorkAreas& tables = context.tables;
    std::vector<std::string> names;
    tables.open("giocatori");
    while (!tables.eof()) {
        names.push_back(tables.text("nominativo"));
        tables.skip(1);
    }
    tables.close();
    for (size_t i = 0; i < names.size(); ++i) {
        for (size_t j = i + 1; j < names.size(); ++j) {
            if (names[i] == names[j]) {
                dialogs::messageBox(context, "Il giocatore " + runtime::trimmed(names[i]) + " e' doppione", {"Ok"});
            }
        }
    }
}

}  // namespace griv
