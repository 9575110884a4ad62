/*
 * Tests FIMPORTAGIOCATOREDATXT. It reads a file name at row 10, adds ".txt" and shows a
 * confirmation box; on 's' it fills the players register with one name per line of that file, and
 * the duplicate warnings follow the confirmation whatever the answer. The fixture starts each test
 * with a register holding one duplicate pair and a games table whose bytes no import may change.
 * registerHolds reads giocatori.dbf straight from its bytes, and messages gives the box texts in
 * order. Keys are scripted one by one, and failures go to a ScriptedErrorHandler.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/Text.h"
#include "players/PlayerOperations.h"
#include "store/TableCreators.h"
#include "support/BoxMessagesAtKeyReads.h"
#include "support/ScriptedErrorHandler.h"

namespace griv {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// The confirmation box's text, which is the first message of each run that gets past the prompt to
// an existing file.
constexpr const char* kConfirmation = "L'operazione CANCELLA tutti i giocatori. Sei sicuro?";

std::string doppione(const std::string& name) { return "Il giocatore " + name + " e' doppione"; }

// The register of `names`.
void makeRegister(Context& context, const Texts& names) {
    FCREAARCHIVIOGIOCATORI(context);
    context.tables.open(store::kPlayersTable);
    for (const std::string& name : names) {
        context.tables.append();
        context.tables.put("nominativo", name);
    }
    context.tables.close();
}

// Reads size bytes from at, the lowest byte first. Bytes 0x01 0x02 give 2, then 2 * 256 + 1 = 513.
unsigned littleEndian(const std::string& bytes, size_t at, size_t size) {
    unsigned value = 0;
    for (size_t i = size; i-- > 0;) value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The records of giocatori.dbf, read from its bytes: the count in the header, then
// each record's deletion flag and its 20 bytes; the file ends with 0x1A right after them.
::testing::AssertionResult registerHolds(const Texts& names) {
    const std::string file = testing::readFile("giocatori.dbf");
    if (file.size() < 32) return ::testing::AssertionFailure() << "no table file";
    // The record count is 4 bytes at offset 4, the header length 2 bytes at 8 and the record
    // length 2 bytes at 10.
    const unsigned count = littleEndian(file, 4, 4), header = littleEndian(file, 8, 2);
    const unsigned length = littleEndian(file, 10, 2);
    // 21 is one flag byte plus the 20-byte name.
    if (length != 21) return ::testing::AssertionFailure() << "record length " << length;
    std::string expected;
    // Each expected record is a blank flag, so not marked, followed by the name padded to 20
    // bytes.
    for (const std::string& name : names) expected += " " + runtime::padded(name, 20);
    expected += '\x1A';
    // Everything from the header's end to the file's end must match, so nothing may follow the
    // 0x1A.
    const std::string records = file.substr(header);
    if (count == names.size() && records == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " records: \"" << records << "\"";
}

class PlayerImport : public ::testing::Test {
protected:
    testing::KeyByKeySession session;
    // Built after session, as members are built in declaration order.
    testing::ScriptedErrorHandler errors{session.context};
    const Texts before{"Vecchio Uno", "Vecchio Due", "Vecchio Uno"};  // one pair of duplicates
    std::string games;  // the bytes of partite.dbf, which no import touches

    // The games table has one record naming "Vecchio Uno", and its bytes are kept to compare after
    // each run.
    void SetUp() override {
        makeRegister(session.context, before);
        FCREAARCHIVIOPARTITE(session.context);
        session.context.tables.open(store::kGamesTable);
        session.context.tables.append();
        session.context.tables.put("giocat1", std::string("Vecchio Uno"));
        session.context.tables.close();
        games = testing::readFile("partite.dbf");
    }
    // Types `typed`, ends the field with `ending` (none: the name fills the field),
    // then answers the dialogues that follow with `answers`.
    void run(const std::string& typed, int ending, std::initializer_list<int> answers) {
        session.script.text(typed);
        // With key::None the typed text alone ends the field, as when ten characters fill it.
        if (ending != key::None) session.script.key(ending);
        for (int code : answers) session.script.key(code);
        FIMPORTAGIOCATOREDATXT(session.context);
        EXPECT_TRUE(session.script.scriptDone());
        EXPECT_FALSE(session.context.tables.isOpen());
        // No import touches the games table.
        EXPECT_EQ(testing::readFile("partite.dbf"), games);
    }
    Texts messages() const { return testing::boxMessages(session.backend); }
};

TEST_F(PlayerImport, PromptAndFieldAtRowTen) {
    // Esc after the typing leaves before any file is looked up.
    session.script.text("prova").key(key::Esc);
    FIMPORTAGIOCATOREDATXT(session.context);
    const screen::Screen& first = session.backend.screens.at(0);
    EXPECT_EQ(first.rowText(10), "     Nome file TXT da dove importare (senza estensione TXT)" + std::string(21, ' '));
    EXPECT_EQ(first.cursorRow(), 10);
    // The cursor starts at column 60, the first of the ten field columns (60 to 69), shown black
    // on light grey.
    EXPECT_EQ(first.cursorColumn(), 60);
    const screen::Attribute blackOnWhite = screen::attribute(screen::Black, screen::LightGrey);
    const screen::Attribute standard = screen::attribute(screen::LightGrey, screen::Black);
    for (int column = 60; column <= 69; ++column) EXPECT_EQ(first.at(10, column).attr, blackOnWhite) << column;
    EXPECT_EQ(first.at(10, 5).attr, standard);
    EXPECT_EQ(first.at(10, 59).attr, standard);
    EXPECT_EQ(first.at(10, 70).attr, standard);
    for (int row = 0; row < 25; ++row) {
        if (row == 10) continue;
        EXPECT_EQ(first.rowText(row), std::string(80, ' ')) << row;
    }
    // screens[0] is before any key, so screens[5] follows the fifth character. The cursor has
    // moved from 60 to 65.
    const screen::Screen& typed = session.backend.screens.at(5);
    EXPECT_EQ(typed.rowText(10, 60, 69), "prova     ");
    EXPECT_EQ(typed.cursorColumn(), 65);
}

// Each fixture file imported with "SI": the register's bytes and the boxes that follow.
TEST_F(PlayerImport, FixtureFiles) {
    // Only CR LF ends a line, so in the LF case the first 20 bytes, LF included, make one name.
    // Quotes keep commas and leading blanks, and blanks outside quotes go. An unquoted comma ends
    // the name, so "Rossi, Mario" gives "Rossi". An unclosed quote runs to the line end. A final
    // 0x1A adds no name, and two empty lines give two blank names, which are a pair.
    const struct {
        const char* what;
        std::string file;
        Texts names;
        Texts duplicates;  // the names of the duplicate warnings, in order
    } cases[] = {
        {"the two-line example", "Rossi Mario,12\r\n\"Bianchi, Anna\",7\r\n", {"Rossi Mario", "Bianchi, Anna"}, {}},
        {"lines ending in LF alone are one line", "Alberto Rossi\nBianchi Carlo\nVerdi\n", {"Alberto Rossi\nBianch"}, {}},
        {"a name longer than 20 bytes", "Abcdefghijklmnopqrstuvwxyz,5\r\nVerdi\r\n", {"Abcdefghijklmnopqrst", "Verdi"}, {}},
        {"quotes keep commas and the blanks after them",
         "\"  Rossi, Mario\",1\r\n  \"Rossi, Mario\"  ,2\r\nRossi, Mario\r\n",
         {"  Rossi, Mario", "Rossi, Mario", "Rossi"},
         {}},
        {"a quote never closed", "\"Rossi, Mario\r\nVerdi\r\n", {"Rossi, Mario", "Verdi"}, {}},
        {"empty lines give blank names, a pair", "Rossi\r\n\r\n\r\n", {"Rossi", "", ""}, {""}},
        {"CR LF with a final 0x1A", "Rossi\r\nVerdi\r\n\x1A", {"Rossi", "Verdi"}, {}},
        {"an empty file empties the register", "", {}, {}},
        {"names of the file stored twice", "Neri\r\nNeri,3\r\n\"Neri\"\r\n", {"Neri", "Neri", "Neri"}, {"Neri", "Neri", "Neri"}},
        {"bytes above 0x7F unchanged", "Nicol\xDA,1\r\n", {"Nicol\xDA"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        session.backend.screens.clear();
        // A confirmed import replaces the register, so each case rebuilds it.
        makeRegister(session.context, before);
        testing::writeFile("prova.txt", c.file);
        // 's' confirms, and one Enter follows for each duplicate box.
        session.script.text("prova").key(key::Enter).key('s');
        for (size_t i = 0; i < c.duplicates.size(); ++i) session.script.key(key::Enter);
        FIMPORTAGIOCATOREDATXT(session.context);
        EXPECT_TRUE(session.script.scriptDone());
        EXPECT_TRUE(registerHolds(c.names));
        Texts expected{kConfirmation};
        for (const std::string& name : c.duplicates) expected.push_back(doppione(name));
        EXPECT_EQ(messages(), expected);
        // The source file is only read.
        EXPECT_EQ(testing::readFile("prova.txt"), c.file);
        EXPECT_EQ(testing::readFile("partite.dbf"), games);
        EXPECT_TRUE(errors.failures.empty());
    }
}

TEST_F(PlayerImport, TypedNameTrimmedWithTxtAdded) {
    const struct {
        std::string typed;
        int ending;
        std::string file;
    } cases[] = {
        {"  prova", key::Enter, "prova.txt"},
        {"a b", key::Enter, "a b.txt"},
        {"abcdefghij", key::None, "abcdefghij.txt"},  // the tenth character ends the read
        {"...", key::Enter, "....txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        session.backend.screens.clear();
        makeRegister(session.context, before);
        testing::writeFile(c.file, "Rossi\r\n");
        // 's' confirms. Rossi alone gives no duplicate box.
        run(c.typed, c.ending, {'s'});
        EXPECT_TRUE(registerHolds({"Rossi"}));
        EXPECT_EQ(messages(), Texts{kConfirmation});
        EXPECT_TRUE(errors.failures.empty());
        // Removed so that the next case's register comes from its own file only.
        fs::remove(c.file);
    }
}

TEST_F(PlayerImport, PlayersReportImportedBack) {
    // The report as the register editor writes it: a record list of nominativo.
    session.context.tables.open(store::kPlayersTable);
    // Record 2 is marked before listing, so its line starts with "*".
    session.context.tables.goTo(2);
    session.context.tables.markDeleted();
    session.context.tables.listToFile({[&] { return session.context.tables.get("nominativo"); }}, "giocatori.txt");
    session.context.tables.close();
    // The listing starts with CR LF and puts the flag column in front of each padded name.
    ASSERT_EQ(testing::readFile("giocatori.txt"),
              "\r\n Vecchio Uno          \r\n*Vecchio Due          \r\n Vecchio Uno          \x1A");

    // 's' confirms, then Enter closes the one duplicate box.
    run("giocatori", key::Enter, {'s', key::Enter});
    // The report's first line end gives a blank name; a marked record keeps its "*".
    EXPECT_TRUE(registerHolds({"", "Vecchio Uno", "*Vecchio Due", "Vecchio Uno"}));
    EXPECT_EQ(messages(), (Texts{kConfirmation, doppione("Vecchio Uno")}));
}

TEST_F(PlayerImport, EscAtThePromptReturnsAtOnce) {
    testing::writeFile("prova.txt", "Rossi\r\n");
    run("prova", key::Esc, {});
    EXPECT_TRUE(registerHolds(before));
    EXPECT_EQ(messages(), Texts{});
}

TEST_F(PlayerImport, NoOrEscInTheConfirmationStillWarnsOfDuplicates) {
    testing::writeFile("prova.txt", "Rossi\r\n");
    // Enter, 'n' and Esc all decline. The old register stays, and its pair is still reported.
    for (int answer : {key::Enter, int{'n'}, key::Esc}) {
        session.backend.screens.clear();
        run("prova", key::Enter, {answer, key::Enter});
        EXPECT_TRUE(registerHolds(before));
        EXPECT_EQ(messages(), (Texts{kConfirmation, doppione("Vecchio Uno")}));
    }
}

// Typed in code page 437, named in UTF-8 on the file system; the boxes show the
// name as it was typed.
TEST_F(PlayerImport, ATypedNameReachesTheFileSystemInUtf8) {
    const struct {
        std::string typed;
        std::string file;
    } cases[] = {
        {"citt\x85", "citt\u00e0.txt"},
        {"\x94\x81 \x9c", "\u00f6\u00fc \u00a3.txt"},
    };
    // Each typed name in code page 437 must open the file whose UTF-8 name it is paired with. Once
    // that file is removed, the same typed name gives the missing-file box, which shows the typed
    // bytes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        session.backend.screens.clear();
        makeRegister(session.context, before);
        testing::writeFile(c.file, "Rossi\r\n");
        run(c.typed, key::Enter, {'s'});
        EXPECT_TRUE(registerHolds({"Rossi"}));
        EXPECT_EQ(messages(), Texts{kConfirmation});
        EXPECT_TRUE(errors.failures.empty());
        fs::remove(c.file);

        session.backend.screens.clear();
        run(c.typed, key::Enter, {key::Enter});
        EXPECT_EQ(messages(), Texts{"Il file " + c.typed + ".txt non esiste."});
    }
    // Read after the confirmation: the error names the file as it was typed.
    testing::writeFile("citt\u00e0.txt", "Rossi\r\n");
    // atWait gets the number of keys read so far. At the confirmation the file is replaced by a
    // directory of the same name, so it passed the existence test but cannot be opened.
    session.backend.atWait = [](size_t read) {
        if (read == 6) {  // "citt\x85", Enter, then the confirmation box
            fs::remove("citt\u00e0.txt");
            fs::create_directory("citt\u00e0.txt");
        }
    };
    session.backend.screens.clear();
    makeRegister(session.context, before);
    run("citt\x85", key::Enter, {'s', key::Enter});
    ASSERT_EQ(errors.failures.size(), 1u);
    // The error text holds the typed bytes, not the UTF-8 name.
    EXPECT_EQ(runtime::errorText(errors.failures[0]), "Error TABLE/1001  Open error: citt\x85.txt");
}

TEST_F(PlayerImport, MissingFileIsNamedWithoutDuplicateWarning) {
    // cartella.txt exists only as a directory, and x.txt exists only in a subdirectory.
    fs::create_directory("cartella.txt");
    fs::create_directory("sotto");
    testing::writeFile("sotto/x.txt", "Rossi\r\n");
    const struct {
        std::string typed;
        std::string message;
    } cases[] = {
        {"manca", "Il file manca.txt non esiste."},
        {"", "Il file .txt non esiste."},
        {"PROVA", "Il file PROVA.txt non esiste."},
        {"cartella", "Il file cartella.txt non esiste."},    // a directory is not a file
        {"sotto/x", "Il file sotto/x.txt non esiste."},  // only the working directory
    };
    // prova.txt exists, so "PROVA" failing shows that the name must match in case.
    testing::writeFile("prova.txt", "Rossi\r\n");
    for (const auto& c : cases) {
        session.backend.screens.clear();
        run(c.typed, key::Enter, {key::Enter});
        // Only the missing-file box appears, with no confirmation and no duplicate warning.
        EXPECT_EQ(messages(), Texts{c.message});
        EXPECT_TRUE(registerHolds(before));
    }
}

TEST_F(PlayerImport, UnreadableFileLeavesTheRegister) {
    // The file goes away while the confirmation box waits, and a directory takes its
    // name: it passed the existence test, but cannot be read (by the superuser either).
    testing::writeFile("prova.txt", "Rossi\r\n");
    session.backend.atWait = [](size_t read) {
        if (read == 6) {  // from 0: "prova", Enter, then the confirmation box
            fs::remove("prova.txt");
            fs::create_directory("prova.txt");
        }
    };
    run("prova", key::Enter, {'s', key::Enter});
    // Exactly one failure: the open of the directory that now carries the name.
    ASSERT_EQ(errors.failures.size(), 1u);
    EXPECT_EQ(runtime::errorText(errors.failures[0]), "Error TABLE/1001  Open error: prova.txt");
    EXPECT_TRUE(registerHolds(before));
    // The failed open leaves the register as it was, and the duplicate check still runs.
    EXPECT_EQ(messages(), (Texts{kConfirmation, doppione("Vecchio Uno")}));
}

TEST_F(PlayerImport, FileWithoutReadPermissionLeavesTheRegister) {
    // The superuser reads the file despite its permissions, so the test cannot fail the read
    // there.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser; see UnreadableFileLeavesTheRegister";
    testing::writeFile("prova.txt", "Rossi\r\n");
    // No permission bits at all, so opening the file for reading fails.
    fs::permissions("prova.txt", fs::perms::none);
    run("prova", key::Enter, {'s', key::Enter});
    // The same code 1001 as any other failed open.
    EXPECT_EQ(errors.codes(), std::vector<int>{1001});
    EXPECT_TRUE(registerHolds(before));
    EXPECT_EQ(messages(), (Texts{kConfirmation, doppione("Vecchio Uno")}));
}

}  // namespace
}  // namespace griv
