/*
 * Tests for the main menu on the virtual console. ExpectedScreen rebuilds the whole 25 by 80
 * screen from the constants below, and the tests compare it cell by cell with what is shown after
 * key scripts for moving, leaving, blank entries and the exit entry. mainMenu's table of texts and
 * operations is checked directly. runMenuLoop is then driven with substituted operations: some
 * record which entry called them, and one throws std::bad_alloc so the error box's Default and
 * Quit paths can be followed. The cancel key must escape MAIN as ProgramCancelled, with the call
 * chain in its report.
 */
#include "shell/Main.h"

#include <gtest/gtest.h>

#include <cctype>


#include "pairing/PairingOperations.h"
#include "platform/dialogs/DefaultErrorHandler.h"
#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/Text.h"
#include "players/PlayerOperations.h"
#include "results/ResultOperations.h"
#include "shell/Resets.h"
#include "side/SideOperations.h"
#include "standings/StandingsOperations.h"
#include "store/TableCreators.h"
#include "support/Session.h"
#include "support/TableFileChecks.h"
#include "support/Waiting.h"

namespace griv::shell {
namespace {

using screen::attribute;
using testing::runUntilWaiting;

const screen::Attribute kStandard = attribute(screen::LightGrey, screen::Black);
const screen::Attribute kEnhanced = attribute(screen::Black, screen::LightGrey);
const screen::Attribute kBrightCyan = attribute(screen::LightCyan, screen::Black);
const screen::Attribute kBrightGreen = attribute(screen::LightGreen, screen::Black);
const screen::Attribute kYellow = attribute(screen::Yellow, screen::Black);
const screen::Attribute kRed = attribute(screen::Red, screen::Black);

// What main puts in the context for row 3; a test session sets it itself.
const std::string kBuiltWithText = "GNU C++ 12.2.0, ncursesw 6.4";

// Entry n is kMenuTexts[n - 1]; the " " texts are the blank entries 2, 7, 9 and 15, which have no
// operation.
const char* const kMenuTexts[19] = {
    "Creazione nuovi Archivi (distruttivo)",
    " ",
    "Archivio Giocatori",
    "Inserimento Giocatori Casuali",
    "Scheda Giocatore",
    "Importa Giocatori da TXT",
    " ",
    "Generazione turno successivo",
    " ",
    "Visualizza partite (per inserimento risultati)",
    "Visualizza ultimo turno (per inserimento risultati)",
    "Editing Manuale delle partite (pericoloso)",
    "Eliminazione definitiva Accoppiamenti (distruttivo)",
    "Classifica",
    " ",
    "Benchmark",
    "Tessilvarno",
    "Donazione",
    "Uscita dal programma",
};

// The main screen as the table of its elements gives it, built cell by cell.
class ExpectedScreen {
public:
    // Both arguments are 1-based entry numbers. The box shows 15 entries on rows 6 to 20, from
    // firstShown to firstShown + 14, so firstShown must stay at most 5 to remain within the 19
    // texts.
    explicit ExpectedScreen(int firstShown = 1, int highlighted = 1) {
        for (int c = 0; c < 80; ++c) {
            put(0, c, '-', kBrightCyan);
            put(24, c, '-', kBrightCyan);
        }
        for (int r = 1; r <= 23; ++r) {
            put(r, 0, '|', kBrightCyan);
            put(r, 79, '|', kBrightCyan);
        }
        title(1, "Quirvale (GRIV) - v. 1.70", kBrightGreen);
        title(2, "di Tessilvarno - www.tessilvarno.example", kYellow);
        title(3, "Software creato con " + kBuiltWithText, kBrightCyan);
        text(6, 73, "/\\", kYellow);
        text(20, 73, "\\/", kYellow);
        for (int c = 9; c <= 71; ++c) {
            put(5, c, '-', kRed);
            put(21, c, '-', kRed);
        }
        for (int r = 6; r <= 20; ++r) {
            put(r, 9, '|', kRed);
            put(r, 71, '|', kRed);
        }
        text(22, 25, "Il menu' continua in basso...", kBrightGreen);
        for (int row = 0; row < 15; ++row) {
            const int entry = firstShown + row;
            // Padding to 61 fills columns 10 to 70, exactly between the red borders at 9 and 71,
            // so a highlight covers the whole inner width.
            text(6 + row, 10, runtime::padded(kMenuTexts[entry - 1], 61), entry == highlighted ? kEnhanced : kStandard);
        }
    }

    // Every cell that differs, as "row,column: got 'x'/attr, want 'y'/attr".
    std::string differences(const screen::Screen& shown) const {
        std::string report;
        for (int r = 0; r < screen::kRows; ++r) {
            for (int c = 0; c < screen::kColumns; ++c) {
                // Cells are stored row by row with 80 columns, the same indexing that put uses.
                const screen::Cell& want = cells_[static_cast<size_t>(r * 80 + c)];
                const screen::Cell& got = shown.at(r, c);
                // Equality covers both the byte and the attribute, so a right character in the
                // wrong colour is still reported.
                if (got == want) continue;
                report += std::to_string(r) + "," + std::to_string(c) + ": got '" + static_cast<char>(got.byte) + "'/" +
                          std::to_string(got.attr) + ", want '" + static_cast<char>(want.byte) + "'/" +
                          std::to_string(want.attr) + "\n";
            }
        }
        return report;
    }

private:
    void put(int r, int c, char byte, screen::Attribute attr) {
        cells_[static_cast<size_t>(r * 80 + c)] = {static_cast<std::uint8_t>(byte), attr};
    }
    void text(int r, int c, std::string_view s, screen::Attribute attr) {
        for (char ch : s) put(r, c++, ch, attr);
    }
    // Centred in columns 1 to 78: (78 - length) div 2 blanks before, blanks after, all in the colour.
    void title(int r, const std::string& s, screen::Attribute attr) {
        // For the 25-character title on row 1 this gives (78 - 25) / 2 = 26 blanks, so the text
        // occupies columns 27 to 51; the trailing blanks make the whole row 78 cells.
        const std::string line = std::string((78 - s.size()) / 2, ' ') + s;
        text(r, 1, line + std::string(78 - line.size(), ' '), attr);
    }

    // Cells never put keep the default Cell{}, which is also what a cleared screen holds, so every
    // untouched cell on the shown screen must be blank as well.
    std::array<screen::Cell, 25 * 80> cells_{};
};

// The report with every run of digits in parentheses shown as "N", since source lines move.
std::string withoutLineNumbers(const std::string& report) {
    std::string result;
    for (size_t i = 0; i < report.size(); ++i) {
        result += report[i];
        // Only digits that directly follow '(' are replaced: "pickList(123)" becomes
        // "pickList(N)", while other digits such as "1100" stay.
        if (report[i] != '(' || i + 1 >= report.size() || !std::isdigit(static_cast<unsigned char>(report[i + 1]))) continue;
        result += 'N';
        while (i + 1 < report.size() && std::isdigit(static_cast<unsigned char>(report[i + 1]))) ++i;
    }
    return result;
}

struct MainTest : ::testing::Test {
    // Row 3 shows builtWith, so the session has to carry the same text the expected screen uses.
    MainTest() { context.builtWith = kBuiltWithText; }
    testing::Session session;
    Context& context = session.context;
    console::VirtualBackend& backend = session.backend;
};

TEST_F(MainTest, MainScreenCellByCell) {
    runUntilWaiting([&] { MAIN(context); });
    EXPECT_EQ(ExpectedScreen().differences(backend.shown), "");
    // No cursor is visible while the menu waits.
    EXPECT_EQ(backend.shown.cursorShape(), screen::CursorShape::None);
    EXPECT_EQ(backend.shown.rowText(1, 27, 51), "Quirvale (GRIV) - v. 1.70");
    // The line is "Software creato con " plus 28 characters, 48 in all, so it starts (78 - 48) / 2
    // = 15 places into the row text taken from column 1.
    EXPECT_EQ(backend.shown.rowText(3, 1, 78).find("Software creato con "), (78 - 20 - kBuiltWithText.size()) / 2);
}

TEST_F(MainTest, LeavingTheListOrABlankEntryDrawsTheMenuAgainFromEntryOne) {
    using namespace key;
    const struct {
        const char* name;
        std::vector<int> keys;
    } cases[] = {
        {"Esc", {Esc}},
        {"Left", {Left}},
        {"Right", {Right}},
        {"Esc after moving", {End, Up, Esc}},
        {"blank entry 2", {Down, Enter}},
        {"blank entry 7", {Space, Space, Enter}},
        {"blank entry 9", {Space, Space, Space, Enter}},
        {"blank entry 15", {'c', Down, Enter}},
        {"twice", {'t', Esc, Down, Enter}},
    };
    // All cases share one session. Each queues its keys and reruns MAIN, which must end up on the
    // menu as first drawn and with no call frame left open. A letter or Space jumps to the next
    // entry beginning with it: one Space reaches entry 2, two reach 7, and 'c' from entry 1
    // reaches 14.
    for (const auto& c : cases) {
        for (int code : c.keys) backend.key(code);
        runUntilWaiting([&] { MAIN(context); });
        EXPECT_EQ(ExpectedScreen().differences(backend.shown), "") << c.name;
        EXPECT_EQ(context.calls.depth(), 0U);
    }
}

TEST_F(MainTest, ExitEntryClearsTheScreenAndReturns) {
    // These are three ways to reach entry 19: its letter, End, and an uppercase letter after Esc
    // has redrawn the menu. No wait follows, so MAIN is called directly.
    for (const std::vector<int>& keys : {std::vector<int>{'u', key::Enter}, {key::End, key::Enter}, {key::Esc, 'U', key::Enter}}) {
        for (int code : keys) backend.key(code);
        MAIN(context);
        EXPECT_TRUE(backend.scriptDone());
        const screen::Screen& screen = session.screen();
        for (int r = 0; r < screen::kRows; ++r) {
            for (int c = 0; c < screen::kColumns; ++c) ASSERT_EQ(screen.at(r, c), screen::Cell{}) << r << "," << c;
        }
        // Leaving also puts the cursor back at the top-left corner.
        EXPECT_EQ(screen.cursorRow(), 0);
        EXPECT_EQ(screen.cursorColumn(), 0);
    }
}

TEST_F(MainTest, MenuTextsAndTheirOperations) {
    const std::vector<MenuEntry>& menu = mainMenu();
    ASSERT_EQ(menu.size(), 19U);
    // The blank entries and entry 19 have no operation; entry 19 ends the program through
    // endsProgram instead.
    const Operation operations[19] = {
        FCREAARCHIVI, nullptr, FARCHIVIOGIOCATORI, FNOMICASUALI, FSCHEDAGIOCATORE, FIMPORTAGIOCATOREDATXT, nullptr,
        FGENERAZIONETURNOSUCCESSIVO, nullptr, FVISUALIZZAPARTITE, FVISUALIZZAULTIMOTURNO, FEDITINGMANUALEPARTITE,
        FELIMINAZIONEACCOPPIAMENTI, FCLASSIFICA, nullptr, FBENCHMARK, FTESSILVARNO, FDONAZIONE, nullptr,
    };
    for (size_t i = 0; i < 19; ++i) {
        EXPECT_EQ(menu[i].text, kMenuTexts[i]) << i + 1;
        EXPECT_EQ(menu[i].operation, operations[i]) << i + 1;
        EXPECT_EQ(menu[i].endsProgram, i == 18) << i + 1;
    }
}

// Operations that record which entry called them; the first one also leaves the
// screen in a mess, as an operation may.
std::vector<int> called;
template <int Entry>
void recordingOperation(Context& context) {
    called.push_back(Entry);
    // Only entry 1 scribbles over the screen and moves the cursor, which shows that the loop
    // redraws the full menu after an operation however it left the screen.
    if (Entry == 1) {
        context.screen().fill(0, 0, 24, 79, 'X', attribute(screen::Yellow, screen::Magenta));
        context.screen().setCursor(12, 40);
    }
}

std::vector<MenuEntry> recordingMenu() {
    std::vector<MenuEntry> menu = mainMenu();
    const Operation operations[19] = {
        recordingOperation<1>,  nullptr, recordingOperation<3>,  recordingOperation<4>,  recordingOperation<5>,
        recordingOperation<6>,  nullptr, recordingOperation<8>,  nullptr,                recordingOperation<10>,
        recordingOperation<11>, recordingOperation<12>, recordingOperation<13>, recordingOperation<14>, nullptr,
        recordingOperation<16>, recordingOperation<17>, recordingOperation<18>, nullptr,
    };
    for (size_t i = 0; i < menu.size(); ++i) menu[i].operation = operations[i];
    return menu;
}

TEST_F(MainTest, EachEntryCallsItsOperationAndTheMenuComesBack) {
    const std::vector<MenuEntry> menu = recordingMenu();
    // Entry 19 is left out because it ends the loop. For entry n the script presses Down n - 1
    // times; blank entries must call nothing and still leave the menu as first drawn.
    for (int entry = 1; entry <= 18; ++entry) {
        called.clear();
        for (int i = 1; i < entry; ++i) backend.key(key::Down);
        backend.key(key::Enter);
        runUntilWaiting([&] { runMenuLoop(context, menu); });
        const bool answered = menu[static_cast<size_t>(entry - 1)].operation != nullptr;
        EXPECT_EQ(called, answered ? std::vector<int>{entry} : std::vector<int>{}) << entry;
        EXPECT_EQ(ExpectedScreen().differences(backend.shown), "") << entry;
    }
}

TEST_F(MainTest, CancelKeyAtTheMenuEndsWithTheCallChain) {
    backend.key(key::Down).after(1).key(key::AltC);  // typed after the highlight has moved
    try {
        MAIN(context);
        FAIL() << "MAIN returned";
    } catch (const runtime::ProgramCancelled& cancelled) {
        // The report lists the frames from the innermost outward, with the place where the key was
        // read first.
        EXPECT_EQ(withoutLineNumbers(cancelled.report), "\nCancelled at: pickList(N)\nMAIN(N)\n");
        EXPECT_NE(cancelled.report.find("pickList("), std::string::npos);
    }
    // Not cleared first: the main screen stays as it was.
    EXPECT_EQ(session.screen().rowText(1, 27, 51), "Quirvale (GRIV) - v. 1.70");
    // Row 7 holds entry 2, which is still highlighted from the Down, so the screen was not
    // redrawn.
    EXPECT_EQ(session.screen().at(7, 10).attr, kEnhanced);
    EXPECT_EQ(context.calls.depth(), 0U);
}

// An operation that changes a record, leaves the colours changed and then finds no memory.
int runsWithoutMemory = 0;
// The frame name is what the error box shows after "Memory error:". The record write and the "r/b"
// colours happen before the throw, so the test can see what survives the failure.
void operationWithoutMemory(Context& context) {
    GRIV_FRAME(context, "FSENZAMEMORIA");
    context.tables.open(store::kPlayersTable);
    context.tables.put("nominativo", "Cambiato " + std::to_string(++runsWithoutMemory));
    context.screen().colours.set("r/b");
    throw std::bad_alloc();
}

std::vector<MenuEntry> menuWithoutMemory() {
    std::vector<MenuEntry> menu = mainMenu();
    menu[0].operation = operationWithoutMemory;
    return menu;
}

TEST_F(MainTest, MemoryThatRunsOutEndsTheOperationInTheErrorBox) {
    dialogs::DefaultErrorHandler handler(context);
    context.errorHandler = &handler;
    // This builds a register with the one record "Rossi" for the operation to overwrite.
    FCREAARCHIVIOGIOCATORI(context);
    context.tables.open(store::kPlayersTable);
    context.tables.append();
    context.tables.put("nominativo", std::string("Rossi"));
    context.tables.close();
    const std::vector<MenuEntry> menu = menuWithoutMemory();
    const auto shows = [&](const std::string& text) {
        for (int row = 0; row < screen::kRows; ++row) {
            if (backend.shown.rowText(row).find(text) != std::string::npos) return true;
        }
        return false;
    };

    // Enter runs entry 1, now the failing operation, and the run stops at the error box.
    backend.key(key::Enter);
    runUntilWaiting([&] { runMenuLoop(context, menu); });
    EXPECT_TRUE(shows("Error RUNTIME/1100  Memory error: FSENZAMEMORIA")) << backend.dump();
    EXPECT_TRUE(shows("(DOS Error 12)")) << backend.dump();
    EXPECT_TRUE(shows(" Quit    Default ")) << backend.dump();
    // The run that stopped at the box left the players table open; it is closed here before the
    // next run.
    context.tables.closeAll();

    // Default: the tables close with what the operation wrote, and the menu goes on
    // in the start colours.
    backend.key(key::Enter).key('d');
    runUntilWaiting([&] { runMenuLoop(context, menu); });
    EXPECT_EQ(ExpectedScreen().differences(backend.shown), "");
    EXPECT_FALSE(context.tables.isOpen());
    EXPECT_EQ(context.calls.depth(), 0U);
    EXPECT_EQ(context.screen().colours.standard(), kStandard);
    const std::string file = testing::readFile("giocatori.dbf");
    EXPECT_TRUE(testing::soundTable(file, 1));
    // The single record starts at byte 66: a blank flag byte, then the 20-character name from the
    // second run.
    EXPECT_EQ(file.substr(66, 21), " " + runtime::padded("Cambiato 2", 20));

    // Quit: the report names the operation, and the program ends.
    backend.key(key::Enter).key('q');
    try {
        // The frame pushed here is what produces the "Called from MAIN(N)" line of the report.
        GRIV_FRAME(context, "MAIN");
        runMenuLoop(context, menu);
        FAIL() << "the menu loop returned";
    } catch (const runtime::ProgramQuit& quit) {
        EXPECT_EQ(withoutLineNumbers(quit.report),
                  "\nError RUNTIME/1100  Memory error: FSENZAMEMORIA (DOS Error 12)\nCalled from MAIN(N)  ");
    }
}

}  // namespace
}  // namespace griv::shell
