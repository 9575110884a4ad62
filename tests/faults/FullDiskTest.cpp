// A full disk, played by the file-size limit (RLIMIT_FSIZE with SIGXFSZ ignored, so
// a write past the limit fails with EFBIG as it would with ENOSPC): every failed
// write shows an error naming the file, never passes in silence, and nothing that
// was stored before is lost. "Retry" once there is room again completes the write.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>

#include "pairing/PairingLog.h"
#include "platform/dialogs/DefaultErrorHandler.h"
#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/Text.h"
#include "players/PlayerOperations.h"
#include "results/ResultOperations.h"
#include "support/FileSizeLimit.h"
#include "support/KeyReadSession.h"
#include "support/TableFileChecks.h"
#include "support/TableFixture.h"
#include "support/TournamentTables.h"
#include "support/Waiting.h"

namespace griv::testing {
namespace {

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

// After Default the operation goes on without the index, in record order, and
// nothing writes the file again: a pack that follows shows no second error.
TEST_F(FullDisk, AnIndexWithoutRoomIsReportedOnceAndDefaultGoesOnInRecordOrder) {
    players({"Rossi", "Bianchi", "Verdi"});
    DiskHandler handler(session.context);
    tables.open(store::kPlayersTable);
    {
        FileSizeLimit limit(100);  // the index needs a header page of 1,024 bytes
        tables.buildIndex("temp", "field->nominativo", [this] { return tables.get("nominativo"); });
        EXPECT_FALSE(tables.hasIndex());
        tables.goTop();
        EXPECT_EQ(tables.text("nominativo"), runtime::padded("Rossi", 20));
        tables.pack();
    }
    expectWriteErrors(handler.failures, "temp.ntx", 1011);
    EXPECT_EQ(handler.failures.size(), 1u);
    EXPECT_EQ(handler.failures[0].osCode, std::optional<int>(EFBIG));
    tables.close();
}

// A report or the index that finds no room is written nowhere: the old file stays
// byte for byte, no side file is left, and Retry once there is room writes it whole.
TEST_F(FullDisk, AReportOrAnIndexWithoutRoomLeavesTheOldFileWhole) {
    struct Case {
        const char* label;
        const char* fileName;
        bool retry;
    };
    const Case cases[] = {
        {"report, Default", "giocatori.txt", false},
        {"report, Retry", "giocatori.txt", true},
        {"index, Default", "temp.ntx", false},
        {"index, Retry", "temp.ntx", true},
    };
    std::vector<const char*> names;
    std::vector<std::string> spelled;
    for (int i = 0; i < 200; ++i) spelled.push_back("Giocatore " + std::to_string(1000 + i));
    for (const std::string& name : spelled) names.push_back(name.c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const bool report = std::string(c.fileName) == "giocatori.txt";
        players({"Rossi", "Bianchi", "Verdi"});
        tables.open(store::kPlayersTable);
        const auto byName = [this] { return tables.get("nominativo"); };
        {
            ScriptedErrorHandler none(session.context);
            if (report) {
                ASSERT_TRUE(tables.listToFile({byName}, c.fileName));
            } else {
                tables.buildIndex("temp", "field->nominativo", byName);
            }
            tables.close();
            ASSERT_TRUE(none.failures.empty());
        }
        const std::string before = readFile(file(c.fileName));
        FCREAARCHIVIOGIOCATORI(session.context);
        tables.open(store::kPlayersTable);
        for (const char* name : names) {
            tables.append();
            tables.put("nominativo", std::string(name));
        }
        tables.goTop();
        FileSizeLimit limit(before.size() + 100);  // less than the new file needs
        DiskHandler handler(session.context, [&] { if (c.retry) limit.lift(); },
                            c.retry ? runtime::Recovery::Retry : runtime::Recovery::Default);
        if (report) {
            EXPECT_EQ(tables.listToFile({byName}, c.fileName), c.retry);
        } else {
            tables.buildIndex("temp", "field->nominativo", byName);
        }
        limit.lift();
        tables.close();
        expectWriteErrors(handler.failures, c.fileName, 1011);
        const std::string after = readFile(file(c.fileName));
        if (c.retry) {
            if (report) {
                EXPECT_EQ(after.size(), 200u * 24 + 1);
            } else {
                EXPECT_EQ(after.size() % 1024, 0u);  // whole pages, more than the limit allowed
                EXPECT_GT(after.size(), before.size() + 100);
            }
        } else {
            EXPECT_EQ(after, before);
        }
        EXPECT_FALSE(std::filesystem::exists(file(c.fileName).string() + ".new"));
    }
}

// A pack whose side file cannot be made (a directory in its place) or written
// never rewrites the table in place: the error names the table, with Retry and
// Default, and after Default the table is as it was, the marked record still
// marked and visible; Retry once the way is free packs it.
TEST_F(FullDisk, APackWithoutItsSideFileLeavesTheTableAsItWas) {
    struct Case {
        const char* label;
        bool limited;  // a file-size limit below the table's size as well
        bool retry;    // Retry once the directory is gone, else Default
    };
    const Case cases[] = {
        {"side file in the way", false, false},
        {"side file in the way, no room either", true, false},
        {"Retry once the way is free", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove_all(file("giocatori.dbf.new"));
        players({"Rossi", "Bianchi", "Verdi", "Neri"});
        std::filesystem::create_directory(file("giocatori.dbf.new"));
        tables.open(store::kPlayersTable);
        tables.markDeleted();  // record 1
        tables.goBottom();     // writes the mark
        const std::string marked = readFile(file("giocatori.dbf"));
        {
            FileSizeLimit limit(c.limited ? marked.size() - 30 : RLIM_INFINITY);
            DiskHandler handler(session.context, [&] { if (c.retry) std::filesystem::remove(file("giocatori.dbf.new")); },
                                c.retry ? runtime::Recovery::Retry : runtime::Recovery::Default);
            tables.pack();
            expectWriteErrors(handler.failures, "giocatori.dbf", 1011);
        }
        if (c.retry) {
            EXPECT_EQ(tables.recordCount(), 3);
            tables.close();
            expectRegister(file("giocatori.dbf"), {"Bianchi", "Verdi", "Neri"});
            continue;
        }
        EXPECT_EQ(tables.recordCount(), 4);
        tables.goTop();
        EXPECT_TRUE(tables.isDeleted());
        EXPECT_EQ(runtime::trimmed(tables.text("nominativo")), "Rossi");
        tables.close();
        EXPECT_EQ(readFile(file("giocatori.dbf")), marked);
    }
}

// Where no side file can be made, the creation empties the table in place; a disk
// without room for that leaves the old table whole, or no file where there was none.
TEST_F(FullDisk, ACreationInPlaceWithoutRoomLeavesTheOldTableOrNone) {
    players({"Rossi", "Bianchi", "Verdi"});
    const std::string before = readFile(file("giocatori.dbf"));
    std::filesystem::create_directory(file("giocatori.dbf.new"));
    for (const bool existed : {true, false}) {
        SCOPED_TRACE(existed ? "an old table" : "no table");
        if (!existed) std::filesystem::remove(file("giocatori.dbf"));
        DiskHandler handler(session.context);
        FileSizeLimit limit(40);  // less than the 67 bytes of a new register
        FCREAARCHIVIOGIOCATORI(session.context);
        limit.lift();
        expectWriteErrors(handler.failures, "giocatori.dbf", 1004);
        if (existed) {
            EXPECT_EQ(readFile(file("giocatori.dbf")), before);
        } else {
            EXPECT_FALSE(std::filesystem::exists(file("giocatori.dbf")));
        }
    }
    // With room, the creation in place over an old table gives a sound empty register.
    players({"Rossi"});
    {
        ScriptedErrorHandler none(session.context);
        FCREAARCHIVIOGIOCATORI(session.context);
        EXPECT_TRUE(none.failures.empty());
    }
    expectRegister(file("giocatori.dbf"), {});
}

// An append to the pairing log that finds room for part of its bytes is cut off
// again: the log ends where it ended before.
TEST_F(FullDisk, AnAppendToThePairingLogWithoutRoomLeavesTheLogAsItWas) {
    const std::string before = "\r\nQualita'del turno:  12.0 trovato alle ore 10:00:00 del 01-02-2026\r\n";
    writeFile(file("log.txt"), before);
    {
        FileSizeLimit limit(before.size() + 1);  // the end of a search adds two bytes
        pairing::PairingLog log;
        log.endOfSearch();
    }
    EXPECT_EQ(readFile(file("log.txt")), before);
    pairing::PairingLog().endOfSearch();
    EXPECT_EQ(readFile(file("log.txt")), before + "\r\n");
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

// A change whose write was given up is no change: the record reads what the file
// holds, and the next change of it is written, and reported, again. A write cut
// short at the limit leaves the file's bytes as they were too.
TEST_F(FullDisk, AGivenUpRecordWriteLeavesTheRecordAsTheFileHoldsIt) {
    const struct {
        const char* label;
        rlim_t bytesOfTheRecord;  // of the third record, below the limit
    } cases[] = {{"the record past the limit", 0}, {"the limit inside the record", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        players({"Rossi", "Bianchi", "Verdi"});
        const std::string before = readFile(file("giocatori.dbf"));
        FileSizeLimit limit(kPlayersHeader + 2 * kPlayerRecord + c.bytesOfTheRecord);
        DiskHandler handler(session.context);
        tables.open(store::kPlayersTable);
        tables.goTo(3);
        tables.put("nominativo", std::string("Neri"));
        tables.goTop();
        expectWriteErrors(handler.failures, "giocatori.dbf", 1011);
        EXPECT_EQ(handler.failures.size(), 1u);
        tables.goTo(3);
        EXPECT_EQ(tables.text("nominativo"), playerName("Verdi"));
        tables.put("nominativo", std::string("Neri"));
        EXPECT_EQ(tables.text("nominativo"), playerName("Neri"));
        tables.skip(0);
        EXPECT_EQ(handler.failures.size(), 2u);
        EXPECT_EQ(tables.text("nominativo"), playerName("Verdi"));
        tables.close();
        EXPECT_EQ(handler.failures.size(), 2u);
        EXPECT_EQ(readFile(file("giocatori.dbf")), before);
    }
}

// The last round lies past the limit: after Default the line shows the stored
// result in the colours of a game without one, and the next hot key on it tries
// the write again.
TEST_F(FullDisk, AGivenUpResultShowsWhatTheFileHolds) {
    std::vector<StoredGame> games;
    for (int i = 0; i < 36; ++i) games.push_back(storedGame("Primo", "Secondo", 1, 0, 1));
    for (int i = 0; i < 4; ++i) games.push_back(unplayedGame("Bianco", "Nero", 2));
    writeTournament(session.context, {playerName("Bianco"), playerName("Nero")}, games);
    const std::string before = readFile(file("partite.dbf"));
    constexpr size_t kGamesHeader = 226, kGameRecord = 58;
    FileSizeLimit limit(kGamesHeader + 36 * kGameRecord);  // temp.ntx (2,048 bytes) fits
    DiskHandler handler(session.context);
    session.backend.keys({key::Alt1, key::Alt1});
    runUntilWaiting([&] { FVISUALIZZAULTIMOTURNO(session.context); });
    expectWriteErrors(handler.failures, "partite.dbf", 1011);
    EXPECT_EQ(handler.failures.size(), 2u);
    const screen::Screen& shown = session.backend.shown;
    EXPECT_EQ(shown.rowText(2, 51, 61), " 0.0 - 0.0 ") << session.backend.dump();
    const screen::Attribute redOnBlack = screen::attribute(screen::LightRed, screen::Black);
    const screen::Attribute whiteOnRed = screen::attribute(screen::White, screen::Red);
    EXPECT_TRUE(shown.at(2, 52).attr == redOnBlack || shown.at(2, 52).attr == whiteOnRed) << session.backend.dump();
    tables.closeAll();
    limit.lift();
    EXPECT_EQ(readFile(file("partite.dbf")), before);
}

// Random players on a disk with room for 8 of 10: the notice counts the 8 stored.
TEST_F(FullDisk, TheRandomPlayersNoticeCountsThePlayersStored) {
    FileSizeLimit limit(237);  // a new partite.dbf takes 227 bytes, a register of 8 players 235
    DiskHandler handler(session.context);
    session.backend.key('s').text("10").key(key::Enter);
    runUntilWaiting([&] { FNOMICASUALI(session.context); });
    expectWriteErrors(handler.failures, "giocatori.dbf", 1011);
    EXPECT_EQ(handler.failures.size(), 2u);
    EXPECT_NE(session.backend.shown.rowText(11).find("Sono stati aggiunti in archivio 8 giocatori."),
              std::string::npos)
        << session.backend.dump();
    limit.lift();
    EXPECT_TRUE(soundTable(readFile(file("giocatori.dbf")), 8));
}

}  // namespace
}  // namespace griv::testing
