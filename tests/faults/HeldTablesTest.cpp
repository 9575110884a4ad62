// Operations while another program holds giocatori.dbf (its exclusive lock), on the
// virtual console with the program's own error box: the open shows the open error
// with the sharing code, so the director learns of the other program; Retry once it
// has let go opens the table, Default goes on without it. The errors that follow a
// Default name the field they concern.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs/DefaultErrorHandler.h"
#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/Text.h"
#include "players/PlayerOperations.h"
#include "standings/StandingsOperations.h"
#include "support/KeyReadSession.h"
#include "support/TournamentTables.h"

namespace griv::testing {
namespace {

constexpr size_t kMostWaits = 200;
constexpr const char* kHeldOpen = "Error TABLE/1001  Open error: giocatori.dbf";

// Holds a file as another program would: open, with its exclusive lock.
class LockHolder {
public:
    explicit LockHolder(const std::filesystem::path& path) : descriptor_(::open(path.c_str(), O_RDWR | O_CLOEXEC)) {
        EXPECT_GE(descriptor_, 0);
        EXPECT_EQ(::flock(descriptor_, LOCK_EX | LOCK_NB), 0);
    }
    ~LockHolder() { letGo(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    void letGo() {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = -1;
    }

private:
    int descriptor_;
};

// The first line of the error box on the screen ("Error ..."), or "".
std::string errorTextOn(const screen::Screen& shown) {
    constexpr char kFrameSide = static_cast<char>(0xB3);
    for (int row = 0; row < screen::kRows; ++row) {
        const std::string text = shown.rowText(row);
        const size_t at = text.find("Error ");
        if (at == std::string::npos) continue;
        return runtime::trimmed(text.substr(at, text.find(kFrameSide, at) - at));
    }
    return "";
}

bool shows(const screen::Screen& shown, const std::string& text) {
    for (int row = 0; row < screen::kRows; ++row) {
        if (shown.rowText(row).find(text) != std::string::npos) return true;
    }
    return false;
}

// A session whose every wait is answered by `keyFor` from the screen it shows; the
// error texts shown are kept in order.
struct AnsweredSession {
    KeyReadSession session;
    dialogs::DefaultErrorHandler handler{session.context};
    std::vector<std::string> errors;

    explicit AnsweredSession(std::function<int(const screen::Screen&)> keyFor) {
        session.context.errorHandler = &handler;
        session.backend.atWait = [this, keyFor](size_t wait) {
            // A run that goes round in circles ends with the script.
            if (!session.script.scriptDone() || wait > kMostWaits) return;
            const screen::Screen& shown = session.script.shown;
            if (std::string text = errorTextOn(shown); !text.empty()) errors.push_back(text);
            session.keys({keyFor(shown)});
        };
    }
    ~AnsweredSession() { session.context.errorHandler = nullptr; }
    std::filesystem::path file(const char* name) const { return session.directory.path() / name; }
};

void twoPlayersOneGame(Context& context) {
    writeTournament(context, {"Rossi", "Bianchi"}, {storedGame("Rossi", "Bianchi", 1, 0)});
}

TEST(HeldTables, TheStandingsShowTheSharingErrorAndRetryOnceTheOtherProgramLetsGo) {
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "Retry" : "Default");
        std::optional<LockHolder> holder;
        bool boxWithButtons = false;
        AnsweredSession run([&](const screen::Screen& shown) {
            const std::string error = errorTextOn(shown);
            if (error == kHeldOpen) {
                boxWithButtons = shows(shown, "(DOS Error 32)") && shows(shown, " Quit    Retry    Default ");
                if (!retry) return static_cast<int>('d');
                holder.reset();
                return static_cast<int>('r');
            }
            if (!error.empty()) return static_cast<int>('d');
            return shows(shown, "CLASSIFICA.TXT") ? key::Enter : key::Esc;
        });
        twoPlayersOneGame(run.session.context);
        holder.emplace(run.file("giocatori.dbf"));
        FCLASSIFICA(run.session.context);
        EXPECT_TRUE(boxWithButtons);
        EXPECT_EQ(run.errors, std::vector<std::string>{kHeldOpen});
        const std::string report = readFile(run.file("classifica.txt"));
        if (retry) {
            EXPECT_EQ(report, "\r\n " + playerName("Rossi") + "       1.00       0.00 \r\n " + playerName("Bianchi") +
                                  "       0.00       1.00 \x1A");
        } else {
            EXPECT_EQ(report, "\x1A");  // after Default no register was read: no standings lines
        }
    }
}

TEST(HeldTables, TheRegisterEditorShowsTheSharingErrorAndRetryOnceTheOtherProgramLetsGo) {
    std::optional<LockHolder> holder;
    AnsweredSession run([&](const screen::Screen& shown) {
        const std::string error = errorTextOn(shown);
        if (error == kHeldOpen) {
            holder.reset();
            return static_cast<int>('r');
        }
        if (!error.empty()) return static_cast<int>('d');
        return shows(shown, "GIOCATORI.TXT") ? key::Enter : key::Esc;
    });
    twoPlayersOneGame(run.session.context);
    holder.emplace(run.file("giocatori.dbf"));
    FARCHIVIOGIOCATORI(run.session.context);
    EXPECT_EQ(run.errors, std::vector<std::string>{kHeldOpen});
    EXPECT_EQ(readFile(run.file("giocatori.txt")),
              "\r\n " + playerName("Rossi") + " \r\n " + playerName("Bianchi") + " \x1A");
}

// Default to every error, as the director may answer while the other program
// keeps the register: the field writes name the field, in upper case.
TEST(HeldTables, DefaultToEveryErrorNamesTheFieldOfEachWrite) {
    const auto answerDefault = [](const screen::Screen& shown) {
        return errorTextOn(shown).empty() ? key::Enter : 'd';
    };
    const std::vector<std::string> appendAndWrite{"Error TABLE/2001  Workarea not in use: APPEND",
                                                  "Error TABLE/1003  Variable does not exist: NOMINATIVO"};
    {
        SCOPED_TRACE("random players");
        AnsweredSession run(answerDefault);
        twoPlayersOneGame(run.session.context);
        LockHolder holder(run.file("giocatori.dbf"));
        run.session.keys({'s'}).text("2").keys({key::Enter});
        FNOMICASUALI(run.session.context);
        std::vector<std::string> expected{"Error TABLE/1004  Create error: giocatori.dbf", kHeldOpen};
        for (int player = 0; player < 2; ++player) expected.insert(expected.end(), appendAndWrite.begin(), appendAndWrite.end());
        EXPECT_EQ(run.errors, expected);
    }
    {
        SCOPED_TRACE("import");
        AnsweredSession run(answerDefault);
        twoPlayersOneGame(run.session.context);
        writeFile(run.file("lista.txt"), "Verdi\r\nNeri\r\n");
        LockHolder holder(run.file("giocatori.dbf"));
        run.session.text("lista").keys({key::Enter, 's'});
        FIMPORTAGIOCATOREDATXT(run.session.context);
        std::vector<std::string> expected{"Error TABLE/1004  Create error: giocatori.dbf", kHeldOpen};
        for (int player = 0; player < 2; ++player) expected.insert(expected.end(), appendAndWrite.begin(), appendAndWrite.end());
        expected.push_back(kHeldOpen);  // the duplicate-name warning's open
        EXPECT_EQ(run.errors, expected);
    }
}

}  // namespace
}  // namespace griv::testing
