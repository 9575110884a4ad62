// The import of players from a text file: the director names a file of the
// working directory, confirms, and the register is replaced by the file's first
// values, one player per line; the duplicate-name warning follows.
//
// The file is read before the register is re-created, so a file that cannot be
// read leaves the register as it was instead of empty.

#include <string>

#include "notices/Notices.h"
#include "platform/Context.h"
#include "platform/dialogs/EntryField.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/Text.h"
#include "platform/screen/Cp437.h"
#include "platform/table/DelimitedFileImport.h"
#include "players/DuplicateNames.h"
#include "players/PlayerOperations.h"
#include "store/TableCreators.h"

namespace griv {
namespace {

constexpr int kPromptRow = 10;
constexpr int kPromptColumn = 5;
constexpr std::string_view kPrompt = "Nome file TXT da dove importare (senza estensione TXT)";
constexpr int kNameWidth = 10;  // the typed name, without ".txt"

}  // namespace

void FIMPORTAGIOCATOREDATXT(Context& context) {
    GRIV_FRAME(context, "FIMPORTAGIOCATOREDATXT");
    screen::Screen& screen = context.screen();
    screen.clear();

    std::string fileName(kNameWidth, ' ');  // cNomeFile
    dialogs::EntryList fields;
    screen.write(kPromptRow, kPromptColumn, kPrompt);
    const int fieldColumn = screen.cursorColumn() + 1;  // one column past the prompt: 60
    screen.setCursor(kPromptRow, fieldColumn);
    fields.add({kPromptRow, fieldColumn, fileName, "cNomeFile", "", {}});
    fields.show(context);
    GRIV_AT(context);
    const dialogs::EntryResult read = fields.read(context);
    fields.clear();
    fileName = runtime::trimmed(fileName) + ".txt";

    if (read.lastKey == key::Esc) return;
    // The name is typed and shown in code page 437; the file system names it in UTF-8.
    const std::string systemName = screen::cp437::toUtf8(fileName);
    // Only a file standing in the working directory is taken: a typed "/" makes
    // the name one that does not exist there.
    if (!table::isFileInWorkingDirectory(systemName)) {
        GRIV_AT(context);
        dialogs::messageBox(context, "Il file " + fileName + " non esiste.", {"Ok"});
        return;
    }

    GRIV_AT(context);
    if (notices::confirmationBox(context, "L'operazione CANCELLA tutti i giocatori. Sei sicuro?")) {
        GRIV_AT(context);
        if (const auto bytes = table::readDelimitedFile(context.failures, systemName, fileName)) {
            FCREAARCHIVIOGIOCATORI(context);
            context.tables.open(store::kPlayersTable);
            table::appendDelimited(context.tables, *bytes, store::playerField::kName);
            context.tables.close();
        }
    }
    GRIV_AT(context);
    FCONTROLLAGIOCATORIDOPPIONI(context);
}

}  // namespace griv
