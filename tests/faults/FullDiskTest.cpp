// A full disk, played by the file-size limit (RLIMIT_FSIZE with SIGXFSZ ignored, so
// a write past the limit fails with EFBIG as it would with ENOSPC): every failed
// write shows an error naming the file, never passes in silence, and nothing that
// was stored before is lost. "Retry" once there is room again completes the write.

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "platform/dialogs/DefaultErrorHandler.h"
#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/Text.h"
#include "shell/Operations.h"
#include "support/KeyReadSession.h"
#include "support/TableFileChecks.h"
#include "support/TableFixture.h"

namespace griv::testing {
namespace {

// Limits the size of the files this process writes, for the object's lifetime.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        set(bytes);
    }
    ~FileSizeLimit() { lift(); std::signal(SIGXFSZ, previousHandler_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    void set(rlim_t bytes) {
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    void lift() { ::setrlimit(RLIMIT_FSIZE, &previous_); }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

// Records every failure; answers Default, or calls `makeRoom` once and then gives
// `afterRoom` (Retry unless told otherwise).
class DiskHandler final : public runtime::ErrorHandler {
public:
    DiskHandler(Context& context, std::function<void()> makeRoom = {},
                runtime::Recovery afterRoom = runtime::Recovery::Retry)
        : context_(context), previous_(context.errorHandler), makeRoom_(std::move(makeRoom)), afterRoom_(afterRoom) {
        context_.errorHandler = this;
    }
    ~DiskHandler() override { context_.errorHandler = previous_; }
    runtime::Recovery handle(const runtime::Failure& failure) override {
        failures.push_back(failure);
        if (!makeRoom_) return runtime::Recovery::Default;
        makeRoom_();
        makeRoom_ = {};
        return afterRoom_;
    }
    std::vector<runtime::Failure> failures;

private:
    Context& context_;
    runtime::ErrorHandler* previous_;
    std::function<void()> makeRoom_;
    runtime::Recovery afterRoom_;
};

constexpr size_t kPlayersHeader = 66;  // giocatori: 32 + 32 + 2
constexpr size_t kPlayerRecord = 21;

// The names stored in a register file, in record order (deletion flags dropped).
std::vector<std::string> storedNames(const std::string& file) {
    std::vector<std::string> names;
    for (size_t at = kPlayersHeader; at + kPlayerRecord <= file.size(); at += kPlayerRecord) {
        names.push_back(runtime::trimmed(file.substr(at + 1, kPlayerRecord - 1)));
    }
    return names;
}

// The register holds exactly `names`, by its own bytes and by the independent reader.
void expectRegister(const std::filesystem::path& path, const std::vector<std::string>& names) {
    const std::string file = readFile(path);
    EXPECT_TRUE(soundTable(file, static_cast<unsigned>(names.size())));
    EXPECT_EQ(storedNames(file), names);
    if (pythonWithPeerModules().empty()) return;
    std::string expected = "count " + std::to_string(names.size()) + "\nfields NOMINATIVO:C:20:0\n";
    for (const std::string& name : names) expected += "record " + name + "\n";
    EXPECT_EQ(readWithDbfread(path), expected);
}

class FullDisk : public ::testing::Test {
protected:
    Session session;
    table::WorkAreas& tables = session.context.tables;
    std::filesystem::path file(const char* name) const { return session.directory.path() / name; }

    void players(std::initializer_list<const char*> names) {
        ScriptedErrorHandler none(session.context);
        FCREAARCHIVIOGIOCATORI(session.context);
        tables.open(store::kPlayersTable);
        for (const char* name : names) {
            tables.append();
            tables.put("nominativo", std::string(name));
        }
        tables.close();
        ASSERT_TRUE(none.failures.empty());
    }
    static void expectWriteErrors(const std::vector<runtime::Failure>& failures, const char* fileName, int code) {
        ASSERT_FALSE(failures.empty()) << "the failed write passed in silence";
        for (const auto& failure : failures) {
            EXPECT_EQ(failure.code, code) << failure.description;
            EXPECT_EQ(failure.operand, fileName);
            EXPECT_TRUE(failure.canRetry);
            EXPECT_TRUE(failure.canDefault);
            EXPECT_TRUE(failure.osCode.has_value());
        }
    }
};

TEST_F(FullDisk, AnAppendThatFindsNoRoomIsReportedAndTheStoredRecordsStay) {
    players({"Rossi", "Bianchi"});
    const std::string before = readFile(file("giocatori.dbf"));
    {
        DiskHandler handler(session.context);
        FileSizeLimit limit(before.size());
        tables.open(store::kPlayersTable);
        tables.append();
        tables.put("nominativo", std::string("Verdi"));
        tables.close();
        expectWriteErrors(handler.failures, "giocatori.dbf", 1011);
        EXPECT_EQ(handler.failures.front().description, "Write error");
    }
    EXPECT_EQ(readFile(file("giocatori.dbf")), before);
}

TEST_F(FullDisk, RetryWithRoomAgainStoresTheAppendedRecord) {
    players({"Rossi", "Bianchi"});
    const std::string before = readFile(file("giocatori.dbf"));
    FileSizeLimit limit(before.size());
    DiskHandler handler(session.context, [&] { limit.lift(); });
    tables.open(store::kPlayersTable);
    tables.append();
    tables.put("nominativo", std::string("Verdi"));
    tables.close();
    expectWriteErrors(handler.failures, "giocatori.dbf", 1011);
    const std::string after = readFile(file("giocatori.dbf"));
    ASSERT_EQ(after.size(), before.size() + 21);
    EXPECT_EQ(after.substr(0, 4), before.substr(0, 4));
    EXPECT_EQ(after[4], 3);  // the count in the header
    EXPECT_EQ(after.substr(66 + 42, 21), " " + runtime::padded("Verdi", 20));
    EXPECT_EQ(after.back(), '\x1A');
}

// Room for part of a record: the write stops halfway, and the bytes it wrote past
// the old end are cut off again, so the file is as it was before the append.
TEST_F(FullDisk, AnAppendWithRoomForPartOfARecordLeavesTheFileAsItWas) {
    players({"Rossi", "Bianchi"});
    const std::string before = readFile(file("giocatori.dbf"));
    {
        DiskHandler handler(session.context);
        FileSizeLimit limit(before.size() + 10);
        tables.open(store::kPlayersTable);
        tables.append();
        EXPECT_TRUE(tables.eof()) << "the record that never reached the file is current";
        EXPECT_EQ(tables.recordCount(), 2);
        tables.put("nominativo", std::string("Verdi"));
        tables.close();
        expectWriteErrors(handler.failures, "giocatori.dbf", 1011);
    }
    EXPECT_EQ(readFile(file("giocatori.dbf")), before);
}

// Whatever the answer to a failed append, and with room again before the close,
// the table holds exactly the records whose writes reached the file.
TEST_F(FullDisk, AfterAFailedAppendOnlyTheRecordsWrittenCount) {
    struct Case {
        const char* label;
        rlim_t room;  // bytes allowed past the old size
        bool retry;   // Retry once room was made, else Default
        bool writesAfterwards;  // the name is written after the append returned
        std::vector<std::string> stored;
    };
    const Case cases[] = {
        {"Default, then a name", 10, false, true, {"Rossi", "Bianchi"}},
        {"Default, then the close", 10, false, false, {"Rossi", "Bianchi"}},
        {"Default, no room at all", 0, false, true, {"Rossi", "Bianchi"}},
        {"an append done, the next one failed", kPlayerRecord + 10, false, true, {"Rossi", "Bianchi", "Neri"}},
        {"Retry with room", 10, true, true, {"Rossi", "Bianchi", "Verdi"}},
        {"Retry with room, then the close", 10, true, false, {"Rossi", "Bianchi", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        players({"Rossi", "Bianchi"});
        const std::string before = readFile(file("giocatori.dbf"));
        FileSizeLimit limit(before.size() + c.room);
        DiskHandler handler(session.context, [&] { limit.lift(); },
                            c.retry ? runtime::Recovery::Retry : runtime::Recovery::Default);
        tables.open(store::kPlayersTable);
        if (c.room > kPlayerRecord) {
            tables.append();
            tables.put("nominativo", std::string("Neri"));
            EXPECT_TRUE(handler.failures.empty());
        }
        tables.append();
        if (c.writesAfterwards) tables.put("nominativo", std::string("Verdi"));
        tables.close();
        expectWriteErrors(handler.failures, "giocatori.dbf", 1011);
        expectRegister(file("giocatori.dbf"), c.stored);
    }
}

TEST_F(FullDisk, ATableCreationWithoutRoomKeepsTheOldFile) {
    players({"Rossi", "Bianchi", "Verdi"});
    const std::string before = readFile(file("giocatori.dbf"));
    {
        DiskHandler handler(session.context);
        FileSizeLimit limit(40);  // less than the 67 bytes of a new register
        FCREAARCHIVIOGIOCATORI(session.context);
        expectWriteErrors(handler.failures, "giocatori.dbf", 1004);
        EXPECT_EQ(handler.failures.front().description, "Create error");
    }
    EXPECT_EQ(readFile(file("giocatori.dbf")), before);
    EXPECT_FALSE(std::filesystem::exists(file("giocatori.dbf.new")));
}

TEST_F(FullDisk, APackWithoutRoomKeepsEveryRecord) {
    players({"Rossi", "Bianchi", "Verdi", "Neri"});
    const std::string before = readFile(file("giocatori.dbf"));
    {
        DiskHandler handler(session.context);
        tables.open(store::kPlayersTable);
        tables.markDeleted();  // record 1
        tables.goBottom();     // writes the mark
        FileSizeLimit limit(66 + 21);  // room for one record, the packed file needs three
        tables.pack();
        expectWriteErrors(handler.failures, "giocatori.dbf", 1011);
        limit.lift();
        tables.close();
    }
    std::string marked = before;
    marked[66] = '*';
    EXPECT_EQ(readFile(file("giocatori.dbf")), marked);
    EXPECT_FALSE(std::filesystem::exists(file("giocatori.dbf.new")));
}

TEST_F(FullDisk, AReportWithoutRoomIsReportedAndRetryWritesItWhole) {
    players({"Rossi", "Bianchi", "Verdi"});
    tables.open(store::kPlayersTable);
    FileSizeLimit limit(30);
    DiskHandler handler(session.context, [&] { limit.lift(); });
    tables.listToFile({[this] { return tables.get("nominativo"); }}, "giocatori.txt");
    tables.close();
    expectWriteErrors(handler.failures, "giocatori.txt", 1011);
    EXPECT_EQ(readFile(file("giocatori.txt")).size(), 3u * 24 + 1);
}

TEST_F(FullDisk, AnIndexWithoutRoomIsReported) {
    players({"Rossi", "Bianchi", "Verdi"});
    DiskHandler handler(session.context);
    tables.open(store::kPlayersTable);
    {
        FileSizeLimit limit(100);  // the index needs a header page of 1,024 bytes
        tables.buildIndex("temp", "field->nominativo", [this] { return tables.get("nominativo"); });
    }
    expectWriteErrors(handler.failures, "temp.ntx", 1011);
    // The view still works in memory: the names come in key order.
    tables.goTop();
    EXPECT_EQ(tables.text("nominativo"), runtime::padded("Bianchi", 20));
    tables.close();
}

// The register editor on a full disk, with the program's own error box: the
// director adds a player, the append finds no room, room is made while the box
// shows, and then each answer of the box. The table holds exactly the records
// that reached the file, whichever way the program goes on or ends.
TEST(FullDiskInTheRegisterEditor, EveryAnswerToTheWriteErrorLeavesASoundTable) {
    struct Case {
        const char* label;
        std::vector<int> answer;  // the keys from the error box to the end of the operation
        std::vector<std::string> stored;
    };
    const Case cases[] = {
        {"Quit", {'q'}, {"Rossi", "Bianchi"}},
        {"the cancel key", {key::AltC}, {"Rossi", "Bianchi"}},
        {"Default", {'d', key::Esc, key::Enter}, {"Rossi", "Bianchi"}},
        {"Retry", {'r', key::Esc, key::Enter, key::Enter}, {"Rossi", "Bianchi", "Verdi"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        KeyReadSession session;
        {
            ScriptedErrorHandler none(session.context);
            FCREAARCHIVIOGIOCATORI(session.context);
            session.context.tables.open(store::kPlayersTable);
            for (const char* name : {"Rossi", "Bianchi"}) {
                session.context.tables.append();
                session.context.tables.put("nominativo", std::string(name));
            }
            session.context.tables.close();
        }
        const std::filesystem::path table = session.directory.path() / "giocatori.dbf";
        dialogs::DefaultErrorHandler handler(session.context);
        session.context.errorHandler = &handler;
        FileSizeLimit limit(readFile(table).size() + 10);
        bool boxShown = false;
        session.backend.atWait = [&](size_t) {
            if (session.script.dump().find("Error TABLE/1011  Write error: giocatori.dbf") == std::string::npos) return;
            EXPECT_NE(session.script.dump().find("(DOS Error 27)"), std::string::npos) << session.script.dump();
            boxShown = true;
            limit.lift();
        };
        session.keys({key::CtrlPgDn, key::Down}).text("Verdi").keys({key::Enter});
        for (int k : c.answer) session.keys({k});
        try {
            FARCHIVIOGIOCATORI(session.context);
        } catch (const runtime::ProgramQuit&) {
        } catch (const runtime::ProgramCancelled&) {
        }
        session.context.tables.closeAll();  // as the program's end does
        EXPECT_TRUE(boxShown);
        EXPECT_TRUE(session.script.scriptDone()) << session.script.dump();
        expectRegister(table, c.stored);
        session.context.errorHandler = nullptr;
    }
}

}  // namespace
}  // namespace griv::testing
