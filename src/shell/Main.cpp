#include "shell/Main.h"

#include <new>
#include <string>

#include "pairing/PairingOperations.h"
#include "platform/Context.h"
#include "platform/dialogs/PickList.h"
#include "platform/runtime/MemoryLimit.h"
#include "players/PlayerOperations.h"
#include "results/ResultOperations.h"
#include "shell/Resets.h"
#include "side/SideOperations.h"
#include "standings/StandingsOperations.h"

namespace griv::shell {
namespace {

constexpr std::string_view kTitle = "Quirvale (GRIV) - v. 1.70";
constexpr std::string_view kCredit = "di Tessilvarno - www.tessilvarno.example";
constexpr std::string_view kBuiltWith = "Software creato con ";
constexpr std::string_view kMenuHint = "Il menu' continua in basso...";

constexpr int kTitleWidth = 78;  // columns 1 to 78, inside the outer frame

// The pick list window and the menu frame round it.
constexpr int kMenuTop = 6, kMenuLeft = 10, kMenuBottom = 20, kMenuRight = 70;

void frame(screen::Screen& screen, int top, int left, int bottom, int right, std::string_view colour) {
    screen.box(top, left, bottom, right, screen::kPlainFrame, screen::firstSlotOr(colour, screen.colours.standard()));
}

// Runs one operation. Memory that runs out anywhere in it gives the operation up:
// once it has unwound, what it held is free again, so the error box can show; then
// its tables close in good order and the menu comes back ("Quit" ends the program).
void runOperation(Context& context, Operation operation) {
    try {
        operation(context);
    } catch (const std::bad_alloc&) {
        context.fail(runtime::memoryFailure(context.calls.lastLeft()));
        context.tables.closeAll();
        context.screen().colours.set("");
    }
}

}  // namespace

const std::vector<MenuEntry>& mainMenu() {
    static const std::vector<MenuEntry> menu{
        {"Creazione nuovi Archivi (distruttivo)", &FCREAARCHIVI},
        {" "},
        {"Archivio Giocatori", &FARCHIVIOGIOCATORI},
        {"Inserimento Giocatori Casuali", &FNOMICASUALI},
        {"Scheda Giocatore", &FSCHEDAGIOCATORE},
        {"Importa Giocatori da TXT", &FIMPORTAGIOCATOREDATXT},
        {" "},
        {"Generazione turno successivo", &FGENERAZIONETURNOSUCCESSIVO},
        {" "},
        {"Visualizza partite (per inserimento risultati)", &FVISUALIZZAPARTITE},
        {"Visualizza ultimo turno (per inserimento risultati)", &FVISUALIZZAULTIMOTURNO},
        {"Editing Manuale delle partite (pericoloso)", &FEDITINGMANUALEPARTITE},
        {"Eliminazione definitiva Accoppiamenti (distruttivo)", &FELIMINAZIONEACCOPPIAMENTI},
        {"Classifica", &FCLASSIFICA},
        {" "},
        {"Benchmark", &FBENCHMARK},
        {"Tessilvarno", &FTESSILVARNO},
        {"Donazione", &FDONAZIONE},
        {"Uscita dal programma", nullptr, true},
    };
    return menu;
}

void drawMainScreen(Context& context) {
    screen::Screen& screen = context.screen();
    screen.clear();
    frame(screen, 0, 0, screen::kRows - 1, screen::kColumns - 1, "gb+/n");
    screen.writeColoured(1, 1, screen::centred(kTitle, kTitleWidth), "g+/n");
    screen.writeColoured(2, 1, screen::centred(kCredit, kTitleWidth), "rg+/n");
    screen.writeColoured(3, 1, screen::centred(std::string(kBuiltWith) + context.builtWith, kTitleWidth), "gb+/n");
    // Fixed marks beside the first and last window rows, whatever part of the menu shows.
    screen.writeColoured(kMenuTop, 73, "/\\", "rg+/n");
    screen.writeColoured(kMenuBottom, 73, "\\/", "rg+/n");
    frame(screen, kMenuTop - 1, kMenuLeft - 1, kMenuBottom + 1, kMenuRight + 1, "r/n");
    screen.writeColoured(22, 25, kMenuHint, "g+/n");
}

void runMenuLoop(Context& context, const std::vector<MenuEntry>& menu) {
    std::vector<std::string> texts;
    for (const MenuEntry& entry : menu) texts.emplace_back(entry.text);

    for (;;) {
        drawMainScreen(context);
        GRIV_AT(context);
        const int chosen = dialogs::pickList(context, kMenuTop, kMenuLeft, kMenuBottom, kMenuRight, texts);
        if (chosen == 0) continue;  // Esc, Left or Right: the menu again
        const MenuEntry& entry = menu[static_cast<size_t>(chosen - 1)];
        if (entry.endsProgram) {
            context.screen().clear();
            return;
        }
        if (entry.operation != nullptr) {
            GRIV_AT(context);
            runOperation(context, entry.operation);
        }
    }
}

}  // namespace griv::shell

namespace griv {

void MAIN(Context& context) {
    GRIV_FRAME(context, "MAIN");
    shell::runMenuLoop(context, shell::mainMenu());
}

}  // namespace griv
