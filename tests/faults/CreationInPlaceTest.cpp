// A table creation that finds no way to make a side file (a directory stands under
// its name) empties the old table in place. Each step of that, the write, the cut
// and the flush, made to fail in turn (support/FailingFileCalls.h): the program's
// own error box shows the create error, and after "Default" the old table is there
// byte for byte; "Retry" once the step goes through leaves the new empty table.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dialogs/DefaultErrorHandler.h"
#include "store/TableCreators.h"
#include "support/FailingFileCalls.h"
#include "support/KeyReadSession.h"
#include "support/ScriptedErrorHandler.h"
#include "support/TableFileChecks.h"

namespace griv::testing {
namespace {

constexpr size_t kNewRegisterSize = 67;  // header, one descriptor, 0x0D 0x00, the end mark

struct Case {
    const char* label;
    FileCall call;
    bool everyCall;    // every such call on the table fails, the putting back's too
    bool retry;        // Retry in the box, else Default
    bool shortOldFile; // the old file is shorter than the new table (the write makes it longer)
};

// The register of three players, or the first 40 bytes of it.
std::string oldTable(Context& context, bool shortOldFile) {
    ScriptedErrorHandler none(context);
    FCREAARCHIVIOGIOCATORI(context);
    table::WorkAreas& tables = context.tables;
    tables.open(store::kPlayersTable);
    for (const char* name : {"Rossi", "Bianchi", "Verdi"}) {
        tables.append();
        tables.put("nominativo", std::string(name));
    }
    tables.close();
    EXPECT_TRUE(none.failures.empty());
    std::string bytes = readFile("giocatori.dbf");
    if (shortOldFile) {
        bytes.resize(40);
        writeFile("giocatori.dbf", bytes);
    }
    return bytes;
}

TEST(CreationInPlace, AFailedWriteCutOrFlushLeavesTheOldTableByteForByte) {
    const Case cases[] = {
        {"write, Default", FileCall::Write, false, false, false},
        {"cut, Default", FileCall::Cut, false, false, false},
        {"flush, Default", FileCall::Flush, false, false, false},
        {"every write, Default", FileCall::Write, true, false, false},
        {"every cut, Default", FileCall::Cut, true, false, false},
        {"every flush, Default", FileCall::Flush, true, false, false},
        {"write, Retry", FileCall::Write, false, true, false},
        {"cut, Retry", FileCall::Cut, false, true, false},
        {"flush, Retry", FileCall::Flush, false, true, false},
        {"a short old file, cut, Default", FileCall::Cut, false, false, true},
        {"a short old file, flush, Default", FileCall::Flush, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        KeyReadSession session;
        const std::string before = oldTable(session.context, c.shortOldFile);
        std::filesystem::create_directory("giocatori.dbf.new");  // no side file can be made

        dialogs::DefaultErrorHandler handler(session.context);
        session.context.errorHandler = &handler;
        std::vector<std::string> boxes;
        session.backend.atWait = [&](size_t) { boxes.push_back(session.script.dump()); };
        session.keys({c.retry ? 'r' : 'd'});
        {
            const FailingFileCall failing(c.call, "giocatori.dbf", EIO, c.everyCall);
            FCREAARCHIVIOGIOCATORI(session.context);
            EXPECT_GE(failing.failed(), 1) << "the call was never made";
        }
        session.context.errorHandler = nullptr;

        EXPECT_TRUE(session.script.scriptDone());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("Error TABLE/1004  Create error: giocatori.dbf"), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find("(DOS Error 5)"), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find(" Quit    Retry    Default "), std::string::npos) << boxes[0];
        const std::string after = readFile("giocatori.dbf");
        if (c.retry) {
            EXPECT_EQ(after.size(), kNewRegisterSize);
            EXPECT_TRUE(soundTable(after, 0));
        } else {
            EXPECT_EQ(after, before);
        }
        EXPECT_TRUE(std::filesystem::is_directory("giocatori.dbf.new"));
    }
}

}  // namespace
}  // namespace griv::testing
