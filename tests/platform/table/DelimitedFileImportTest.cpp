/*
 * Checks importing a delimited file into a table. The name must denote a file standing directly in
 * the working directory, and the whole file is read as bytes. Open failures go to the session's
 * error handler, which may ask for a retry. Each line's first value becomes a field of a new
 * record.
 */
#include "platform/table/DelimitedFileImport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "store/TableCreators.h"
#include "support/ScriptedErrorHandler.h"
#include "support/Session.h"

namespace griv::table {
namespace {

namespace fs = std::filesystem;

TEST(FileInWorkingDirectory, OnlyPlainFilesStandingThere) {
    testing::Session session;
    testing::writeFile("prova.txt", "Rossi\r\n");
    testing::writeFile("vuoto.txt", "");
    fs::create_directory("cartella.txt");
    fs::create_directory("sotto");
    testing::writeFile("sotto/prova.txt", "Rossi\r\n");
    fs::create_symlink("prova.txt", "collegato.txt");
    const struct {
        const char* name;
        bool found;
    } cases[] = {
        {"prova.txt", true},       {"vuoto.txt", true},        {"collegato.txt", true},
        {"PROVA.txt", false},      {"cartella.txt", false},    {"manca.txt", false},
        {"", false},               {".txt", false},            {"sotto/prova.txt", false},
        {"./prova.txt", false},    {"../prova.txt", false},    {"sotto/../prova.txt", false},
        {"p?ova.txt", false},      {"*.txt", false},
    };
    // Only a bare name that exists, matches in case and is not a directory is found; a link to a
    // file counts, while a path part, dot prefix or wildcard is refused even when it would reach
    // an existing file.
    for (const auto& c : cases) EXPECT_EQ(isFileInWorkingDirectory(c.name), c.found) << c.name;
}

TEST(ReadDelimitedFile, WholeFileBytes) {
    testing::Session session;
    // The bytes include CR LF, NUL, 0x1A and 0xFF, followed by 200000 more, so the read must be
    // byte-exact and must not stop at a NUL or at the end mark.
    const std::string bytes = std::string("Rossi\r\n\0\x1A\xFF", 10) + std::string(200000, 'x');
    testing::writeFile("prova.txt", bytes);
    EXPECT_EQ(readDelimitedFile(session.context.failures, "prova.txt"), bytes);
}

TEST(ReadDelimitedFile, UnreadableFileIsAnOpenErrorNamingIt) {
    testing::Session session;
    testing::ScriptedErrorHandler errors(session.context);
    fs::create_directory("cartella.txt");  // opens, but cannot be read, for the superuser too
    EXPECT_EQ(readDelimitedFile(session.context.failures, "cartella.txt"), std::nullopt);
    EXPECT_EQ(readDelimitedFile(session.context.failures, "manca.txt"), std::nullopt);
    // Each failed open records one failure and returns nullopt; the failure keeps the OS error
    // code and is marked as retryable.
    ASSERT_EQ(errors.failures.size(), 2u);
    EXPECT_EQ(runtime::errorText(errors.failures[0]), "Error TABLE/1001  Open error: cartella.txt");
    EXPECT_EQ(errors.failures[0].osCode, EISDIR);
    EXPECT_TRUE(errors.failures[0].canRetry);
    EXPECT_EQ(errors.failures[1].osCode, ENOENT);
}

TEST(ReadDelimitedFile, RetryReadsAgain) {
    testing::Session session;
    // The director puts the file in place while the error box shows, then chooses Retry.
    struct PutFileInPlace final : runtime::ErrorHandler {
        int calls = 0;
        // Creates the file and then asks for Retry, so the second attempt finds the file and the
        // handler runs only once.
        runtime::Recovery handle(const runtime::Failure&) override {
            ++calls;
            testing::writeFile("prova.txt", "Rossi\r\n");
            return runtime::Recovery::Retry;
        }
    } handler;
    session.context.errorHandler = &handler;
    EXPECT_EQ(readDelimitedFile(session.context.failures, "prova.txt"), "Rossi\r\n");
    EXPECT_EQ(handler.calls, 1);
    // The handler lives in this function's frame, so the context must stop pointing at it before
    // the test returns.
    session.context.errorHandler = nullptr;
}

TEST(AppendDelimited, OneRecordPerLineInTheFirstField) {
    testing::Session session;
    WorkAreas& tables = session.context.tables;
    FCREAARCHIVIOGIOCATORI(session.context);
    tables.open(store::kPlayersTable);
    tables.append();
    tables.put("nominativo", std::string("Gia' presente"));
    // The text holds four lines: the quoted value keeps its comma, the long name is cut to the
    // field, the empty line makes a blank record, and the final 0x1A adds none.
    appendDelimited(tables, "Rossi Mario,12\r\n\"Bianchi, Anna\",7\r\nAbcdefghijklmnopqrstuvwxyz\r\n\r\n\x1A", "nominativo");
    std::vector<std::string> names;
    tables.forEach([&] { names.push_back(tables.text("nominativo")); });
    tables.close();
    // Names come back padded to 20 places, after the record appended before the import.
    EXPECT_EQ(names, (std::vector<std::string>{"Gia' presente       ", "Rossi Mario         ", "Bianchi, Anna       ",
                                               "Abcdefghijklmnopqrst", std::string(20, ' ')}));
}

}  // namespace
}  // namespace griv::table
