// A named pipe (or another file that is not a regular one) under the name of a
// table, a report, the index, the pairing log or the import file: no open waits
// on it. Each is the same error a directory there gives (the open or create error
// with Retry and Default; the pairing log goes on without writing), and the pipe
// is left as it was. The real program with such pipes: SpecialFilesTerminalTest.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pairing/PairingLog.h"
#include "platform/table/DelimitedFileImport.h"
#include "support/PlantedPipe.h"
#include "support/TableFixture.h"

namespace griv::testing {
namespace {

struct PipeCase {
    const char* name;
    const char* pipe;  // the file planted as a pipe
    std::function<void(Session&)> prepare;
    std::function<void(Session&)> step;
    std::vector<int> codes;  // the errors the step shows, in order
};

void onePlayer(Session& session) {
    ScriptedErrorHandler none(session.context);
    FCREAARCHIVIOGIOCATORI(session.context);
    session.context.tables.open(store::kPlayersTable);
    session.context.tables.append();
    session.context.tables.put("nominativo", std::string("Rossi"));
    session.context.tables.close();
}

void PrintTo(const PipeCase& c, std::ostream* out) { *out << c.name; }

class PipeInPlaceOfAFile : public ::testing::TestWithParam<PipeCase> {};

TEST_P(PipeInPlaceOfAFile, IsRefusedWithoutWaitingLikeADirectory) {
    const PipeCase& c = GetParam();
    Session session;
    if (c.prepare) c.prepare(session);
    PlantedPipe pipe(session.directory.path() / c.pipe);
    ScriptedErrorHandler errors(session.context);
    c.step(session);
    session.context.tables.closeAll();
    EXPECT_FALSE(pipe.waited()) << "an open waited on the pipe";
    EXPECT_EQ(errors.codes(), c.codes);
    for (const runtime::Failure& failure : errors.failures) {
        EXPECT_TRUE(failure.canRetry && failure.canDefault) << runtime::errorText(failure);
        EXPECT_EQ(failure.operand, c.pipe);
        EXPECT_EQ(failure.osCode, std::optional<int>(ENXIO)) << runtime::errorText(failure);
    }
    EXPECT_TRUE(pipe.stillAPipe());
}

INSTANTIATE_TEST_SUITE_P(
    SpecialFiles, PipeInPlaceOfAFile,
    ::testing::Values(
        PipeCase{"TableCreation", "giocatori.dbf", {}, [](Session& s) { FCREAARCHIVIOGIOCATORI(s.context); }, {1004}},
        PipeCase{"TableOpen", "giocatori.dbf", {}, [](Session& s) { s.context.tables.open("giocatori"); }, {1001}},
        PipeCase{"Report", "giocatori.txt", onePlayer,
                 [](Session& s) {
                     table::WorkAreas& tables = s.context.tables;
                     tables.open(store::kPlayersTable);
                     tables.listToFile({[&] { return tables.get("nominativo"); }}, "giocatori.txt");
                 },
                 {2015}},
        PipeCase{"TemporaryIndex", "temp.ntx", onePlayer,
                 [](Session& s) {
                     table::WorkAreas& tables = s.context.tables;
                     tables.open(store::kPlayersTable);
                     tables.buildIndex("temp", "field->nominativo", [&] { return tables.get("nominativo"); });
                     EXPECT_FALSE(tables.hasIndex());
                     EXPECT_EQ(tables.recordNumber(), 1);  // Default goes on in record order
                 },
                 {1006}},
        PipeCase{"ImportFile", "nomi.txt", {},
                 [](Session& s) {
                     EXPECT_FALSE(table::isFileInWorkingDirectory("nomi.txt"));
                     EXPECT_EQ(table::readDelimitedFile(s.context.failures, "nomi.txt"), std::nullopt);
                 },
                 {1001}},
        PipeCase{"PairingLog", "log.txt", {},
                 [](Session&) {
                     pairing::PairingLog log;
                     log.endOfSearch();  // the search goes on: nothing is shown, nothing waits
                 },
                 {}}),
    [](const ::testing::TestParamInfo<PipeCase>& shown) { return std::string(shown.param.name); });

}  // namespace
}  // namespace griv::testing
