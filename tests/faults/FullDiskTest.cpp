// A full disk, played by the file-size limit (RLIMIT_FSIZE with SIGXFSZ ignored, so
// a write past the limit fails with EFBIG as it would with ENOSPC): every failed
// write shows an error naming the file, never passes in silence, and nothing that
// was stored before is lost. "Retry" once there is room again completes the write.

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "platform/runtime/Text.h"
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

// Records every failure; answers Default, or Retry after calling `makeRoom` once.
class DiskHandler final : public runtime::ErrorHandler {
public:
    DiskHandler(Context& context, std::function<void()> makeRoom = {})
        : context_(context), previous_(context.errorHandler), makeRoom_(std::move(makeRoom)) {
        context_.errorHandler = this;
    }
    ~DiskHandler() override { context_.errorHandler = previous_; }
    runtime::Recovery handle(const runtime::Failure& failure) override {
        failures.push_back(failure);
        if (!makeRoom_) return runtime::Recovery::Default;
        makeRoom_();
        makeRoom_ = {};
        return runtime::Recovery::Retry;
    }
    std::vector<runtime::Failure> failures;

private:
    Context& context_;
    runtime::ErrorHandler* previous_;
    std::function<void()> makeRoom_;
};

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

}  // namespace
}  // namespace griv::testing
