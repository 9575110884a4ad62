// The real program under faults, inside tmux: a second program in the same
// directory, termination signals in the middle of an operation, and terminals of
// other types, locales and sizes.

#include <signal.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/TournamentDriver.h"
#include "platform/dialogs/DefaultErrorHandler.h"
#include "platform/runtime/Text.h"
#include "store/TableCreators.h"
#include "support/Session.h"
#include "support/TableFileChecks.h"
#include "support/TmuxSession.h"
#include "support/TournamentTables.h"
#include "support/Waiting.h"

namespace griv::testing {
namespace {

const char* const kMenuHint = "Il menu' continua in basso...";
const char* const kTooSmall = "Il terminale deve avere almeno 80 colonne e 25 righe";

unsigned word(const std::string& file, size_t at) {
    return static_cast<unsigned char>(file[at]) | static_cast<unsigned>(static_cast<unsigned char>(file[at + 1])) << 8;
}

// giocat1, giocat2, risult1, risult2 of game n.
std::string gameBytes(const std::string& file, int n) {
    return file.substr(word(file, 8) + static_cast<size_t>(n - 1) * word(file, 10), 49);
}

class FaultsInTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string reason = TmuxSession::unavailableReason();
        if (!reason.empty()) GTEST_SKIP() << reason;
    }
    Session prepared;
    std::filesystem::path partite() const { return prepared.directory.path() / "partite.dbf"; }

    void threeGames() {
        writeGames(prepared.context, threeUnplayedBoards());
    }
    // From the main menu into entry 10, the view of every game.
    static void openAllGames(TmuxSession& s) {
        TournamentDriver menu(s);
        ASSERT_TRUE(menu.chooseEntry(10)) << menu.failure();
        ASSERT_TRUE(s.waitForRow(0, 10, "Incontro")) << s.dump();
    }
    // Entry 10 once partite.dbf is gone: the error box of the open.
    static void openMissingGames(TmuxSession& s) {
        TournamentDriver menu(s);
        ASSERT_TRUE(menu.chooseEntry(10)) << menu.failure();
        ASSERT_TRUE(s.waitForText("Open error: partite.dbf")) << s.dump();
    }
    static void leave(TmuxSession& s) {
        TournamentDriver menu(s);
        EXPECT_TRUE(menu.quit()) << menu.failure();
    }
};

TEST_F(FaultsInTerminal, ASecondProgramCannotChangeATableTheFirstHasOpen) {
    threeGames();
    const std::string before = readFile(partite());
    TmuxSession first(prepared.directory.path());
    openAllGames(first);

    // This process, as a second program: its open shows the open error with the
    // sharing code, and after it the area is empty: the next access fails of its own.
    dialogs::DefaultErrorHandler handler(prepared.context);
    prepared.context.errorHandler = &handler;
    table::WorkAreas& tables = prepared.context.tables;
    runUntilWaiting([&] { tables.open(store::kGamesTable); });
    EXPECT_NE(prepared.backend.dump().find("Error TABLE/1001  Open error: partite.dbf"), std::string::npos)
        << prepared.backend.dump();
    EXPECT_NE(prepared.backend.dump().find("(DOS Error 32)"), std::string::npos);
    EXPECT_FALSE(tables.isOpen());
    EXPECT_TRUE(tables.eof());
    runUntilWaiting([&] { tables.append(); });
    EXPECT_NE(prepared.backend.dump().find("Workarea not in use"), std::string::npos) << prepared.backend.dump();

    // Nor can it create the table anew over the held file.
    runUntilWaiting([&] { FCREAARCHIVIOPARTITE(prepared.context); });
    EXPECT_NE(prepared.backend.dump().find("Error TABLE/1004  Create error: partite.dbf"), std::string::npos)
        << prepared.backend.dump();
    EXPECT_NE(prepared.backend.dump().find("(DOS Error 32)"), std::string::npos);
    prepared.context.errorHandler = nullptr;

    // A second griv in the same view: the open error box with the sharing code.
    TmuxSession second(prepared.directory.path());
    TournamentDriver secondMenu(second);
    ASSERT_TRUE(secondMenu.chooseEntry(10)) << secondMenu.failure();
    EXPECT_TRUE(second.waitForText("Error TABLE/1001  Open error: partite.dbf")) << second.dump();
    EXPECT_TRUE(second.waitForText("(DOS Error 32)")) << second.dump();
    EXPECT_TRUE(second.waitForText(" Quit    Retry    Default ")) << second.dump();
    second.sendText("q");
    EXPECT_EQ(second.waitForExit(), std::optional<int>(1)) << second.dump();
    EXPECT_EQ(second.errorOutput().find("\nError TABLE/1001  Open error: partite.dbf (DOS Error 32)"), 0u)
        << second.errorOutput();
    EXPECT_EQ(readFile(partite()), before);

    // The first loses nothing: it changes a game and writes its report.
    first.sendKeys({"M-1"});
    EXPECT_TRUE(first.waitForRow(2, 52, "1.0 - 0.0")) << first.dump();
    first.sendKeys({"Escape"});
    ASSERT_TRUE(first.waitForText("PARTITE.TXT")) << first.dump();
    first.sendKeys({"Enter"});
    leave(first);
    const std::string after = readFile(partite());
    EXPECT_TRUE(soundTable(after, 3));
    EXPECT_EQ(gameBytes(after, 1), " " + runtime::padded("Bianco 1", 20) + runtime::padded("Nero 1", 20) + " 1.0 0.0");
    EXPECT_EQ(readFile(prepared.directory.path() / "partite.txt").size(), 3u * 59 + 1);
}

// One griv in the register editor, a second one asks for the standings: the open
// error with the sharing code tells the director; once the first has left the
// editor, Retry computes the standings from the whole register.
TEST_F(FaultsInTerminal, TheStandingsOfASecondProgramWaitForTheRegisterTheFirstHolds) {
    writeTournament(prepared.context, {"Rossi", "Bianchi"}, {storedGame("Rossi", "Bianchi", 1, 0)});
    TmuxSession first(prepared.directory.path());
    TournamentDriver firstMenu(first);
    ASSERT_TRUE(firstMenu.chooseEntry(3)) << firstMenu.failure();  // the register editor
    ASSERT_TRUE(first.waitForRow(3, 30, "NOMINATIVO")) << first.dump();

    TmuxSession second(prepared.directory.path());
    TournamentDriver secondMenu(second);
    ASSERT_TRUE(secondMenu.chooseEntry(14)) << secondMenu.failure();  // "Classifica"
    ASSERT_TRUE(second.waitForText("Error TABLE/1001  Open error: giocatori.dbf")) << second.dump();
    EXPECT_TRUE(second.waitForText("(DOS Error 32)")) << second.dump();
    EXPECT_TRUE(second.waitForText(" Quit    Retry    Default ")) << second.dump();

    first.sendKeys({"Escape"});
    ASSERT_TRUE(first.waitForText("GIOCATORI.TXT.")) << first.dump();
    first.sendKeys({"Enter"});
    leave(first);

    second.sendText("r");
    ASSERT_TRUE(second.waitForText("GIOCAT")) << second.dump();
    EXPECT_TRUE(second.waitForText("Rossi")) << second.dump();
    EXPECT_TRUE(second.waitForText("Bianchi")) << second.dump();
    second.sendKeys({"Escape"});
    ASSERT_TRUE(second.waitForText("CLASSIFICA.TXT")) << second.dump();
    second.sendKeys({"Enter"});
    leave(second);
    EXPECT_EQ(readFile(prepared.directory.path() / "classifica.txt"),
              "\r\n " + playerName("Rossi") + "       1.00       0.00 \r\n " + playerName("Bianchi") +
                  "       0.00       1.00 \x1A");
}

TEST_F(FaultsInTerminal, TerminationInsideTheGamesViewKeepsTheChangeAndHandsTheTerminalBack) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        threeGames();
        TmuxSession s(prepared.directory.path());
        openAllGames(s);
        const std::string modesInView = s.paneFormat("#{cursor_flag}#{mouse_any_flag}#{keypad_flag}");
        s.sendKeys({"Down", "M-1"});
        ASSERT_TRUE(s.waitForRow(3, 52, "1.0 - 0.0")) << s.dump();
        const auto pid = s.programPid();
        ASSERT_TRUE(pid.has_value());
        ASSERT_EQ(::kill(*pid, signal), 0);
        EXPECT_EQ(s.waitForExit(), std::optional<int>(128 + signal)) << s.dump();
        EXPECT_EQ(s.errorOutput(), "");
        const std::string file = readFile(partite());
        EXPECT_TRUE(soundTable(file, 3));
        EXPECT_EQ(gameBytes(file, 2), " " + runtime::padded("Bianco 2", 20) + runtime::padded("Nero 2", 20) + " 1.0 0.0");
        // The terminal is handed back: cursor shown, no mouse reports, keypad off.
        EXPECT_EQ(s.paneFormat("#{cursor_flag}"), "1");
        EXPECT_EQ(s.paneFormat("#{mouse_any_flag}#{mouse_standard_flag}#{mouse_sgr_flag}"), "000");
        EXPECT_EQ(s.paneFormat("#{keypad_flag}"), "0") << "in the view: " << modesInView;
    }
}

// In a long computation that reads no key (the speed benchmark) and in an error
// box, the signal ends the program just as soon.
TEST_F(FaultsInTerminal, TerminationInsideALongComputationAndInAnErrorBox) {
    {
        TmuxSession s(prepared.directory.path());
        TournamentDriver menu(s);
        ASSERT_TRUE(menu.chooseEntry(16)) << menu.failure();  // "Benchmark"
        ASSERT_TRUE(s.waitForText("Attendere 20 secondi per il test")) << s.dump();
        const auto pid = s.programPid();
        ASSERT_TRUE(pid.has_value());
        ASSERT_EQ(::kill(*pid, SIGTERM), 0);
        EXPECT_EQ(s.waitForExit(1000), std::optional<int>(128 + SIGTERM)) << s.dump();
        EXPECT_EQ(s.paneFormat("#{cursor_flag}"), "1");
    }
    {
        TmuxSession s(prepared.directory.path());
        openMissingGames(s);
        const auto pid = s.programPid();
        ASSERT_TRUE(pid.has_value());
        ASSERT_EQ(::kill(*pid, SIGHUP), 0);
        EXPECT_EQ(s.waitForExit(1000), std::optional<int>(128 + SIGHUP)) << s.dump();
        EXPECT_EQ(s.errorOutput(), "");
        EXPECT_FALSE(std::filesystem::exists(partite()));  // the failed open left nothing behind
    }
}

TEST_F(FaultsInTerminal, ResizedBelowTheScreenInsideAViewAndAnErrorBoxThenBack) {
    threeGames();
    TmuxSession s(prepared.directory.path());
    openAllGames(s);
    s.resize(79, 25);
    EXPECT_TRUE(s.waitForText(kTooSmall)) << s.dump();
    s.sendKeys({"Down"});  // keys wait for the screen to be large again
    s.resize(80, 24);
    EXPECT_TRUE(s.waitForText(kTooSmall)) << s.dump();
    s.resize(80, 25);
    EXPECT_TRUE(s.waitForRow(0, 10, "Incontro")) << s.dump();
    s.sendKeys({"Escape"});
    ASSERT_TRUE(s.waitForText("PARTITE.TXT")) << s.dump();
    s.sendKeys({"Enter"});
    ASSERT_TRUE(s.waitForText(kMenuHint)) << s.dump();

    // An error box (entry 10 without its table), shrunk and grown again.
    std::filesystem::remove(partite());
    openMissingGames(s);
    s.resize(40, 10);
    EXPECT_TRUE(s.waitForText("Il terminale")) << s.dump();
    s.resize(100, 30);
    EXPECT_TRUE(s.waitForText("Open error: partite.dbf")) << s.dump();
    s.resize(80, 25);
    EXPECT_TRUE(s.waitForText("Open error: partite.dbf")) << s.dump();
    s.sendText("q");
    EXPECT_EQ(s.waitForExit(), std::optional<int>(1)) << s.dump();
    EXPECT_NE(s.errorOutput().find("Error TABLE/1001  Open error: partite.dbf (DOS Error 2)"), std::string::npos)
        << s.errorOutput();
}

struct TerminalKind {
    const char* term;
    const char* locale;
};
// A failing case names its terminal type and locale.
void PrintTo(const TerminalKind& kind, std::ostream* out) { *out << "TERM=" << kind.term << " LC_ALL=" << kind.locale; }

class TerminalKinds : public FaultsInTerminal, public ::testing::WithParamInterface<TerminalKind> {};

// The main screen, a view and an error box work on each kind of terminal.
TEST_P(TerminalKinds, MainScreenViewAndErrorBoxWork) {
    threeGames();
    TmuxSession s(prepared.directory.path(), 80, 25,
                  std::string("TERM=") + GetParam().term + " LC_ALL=" + GetParam().locale);
    openAllGames(s);
    EXPECT_TRUE(s.waitForText("Bianco 3")) << s.dump();
    s.sendKeys({"Escape"});
    ASSERT_TRUE(s.waitForText("PARTITE.TXT")) << s.dump();
    s.sendKeys({"Enter"});
    ASSERT_TRUE(s.waitForText(kMenuHint)) << s.dump();
    EXPECT_TRUE(s.waitForText("Quirvale")) << s.dump();
    std::filesystem::remove(partite());
    openMissingGames(s);
    EXPECT_TRUE(s.waitForText("Error TABLE/1001  Open error: partite.dbf")) << s.dump();
    EXPECT_TRUE(s.waitForText(" Quit    Retry    Default ")) << s.dump();
    s.sendText("q");
    EXPECT_EQ(s.waitForExit(), std::optional<int>(1)) << s.dump();
    EXPECT_EQ(s.errorOutput().find("Error TABLE/1001  Open error: partite.dbf (DOS Error 2)"), 1u) << s.errorOutput();
}

INSTANTIATE_TEST_SUITE_P(Faults, TerminalKinds,
                         ::testing::Values(TerminalKind{"xterm", "C.UTF-8"}, TerminalKind{"xterm", "C"},
                                           TerminalKind{"xterm-256color", "C.UTF-8"},
                                           TerminalKind{"xterm-256color", "C"},
                                           TerminalKind{"screen-256color", "C.UTF-8"},
                                           TerminalKind{"screen-256color", "C"},
                                           TerminalKind{"linux", "C.UTF-8"}, TerminalKind{"linux", "C"}),
                         [](const ::testing::TestParamInfo<TerminalKind>& shown) {
                             std::string name = std::string(shown.param.term) + "_" + shown.param.locale;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace griv::testing
