// A writer killed at any moment (SIGKILL) leaves a table that opens, holding every
// record whose write was due. The child works through a fixed sequence of steps,
// each ending with a navigation, and reports each finished step through a pipe;
// the parent kills it at a random moment and checks the file against a model.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "platform/runtime/Text.h"
#include "support/ManualClock.h"
#include "support/TableFixture.h"
#include "support/VirtualBackend.h"

namespace griv::testing {
namespace {

constexpr size_t kHeaderLength = 32 + 2 * 32 + 2;
constexpr size_t kRecordLength = 1 + 12 + 5;

enum class Step { Append, Change, Mark, Pack, Reopen };

// The step with number n, drawn from n alone so that child and parent agree.
Step stepKind(std::uint32_t n) {
    const std::uint32_t draw = (n * 2654435761U) >> 24;
    if (draw % 10 < 5) return Step::Append;
    if (draw % 10 < 8) return Step::Change;
    if (draw % 10 < 9) return Step::Mark;
    return draw % 3 == 0 ? Step::Pack : Step::Reopen;
}
std::uint32_t target(std::uint32_t n, size_t count) { return static_cast<std::uint32_t>((n * 40503U) % count) + 1; }
std::string nameOf(std::uint32_t n) { return (n % 2 ? "R" : "C") + std::to_string(n); }
double pointsOf(std::uint32_t n) { return static_cast<double>(n % 1000) / 10.0; }

// The records as the file must hold them after the first `steps` steps.
std::vector<std::string> model(std::uint32_t steps) {
    std::vector<std::string> records;
    for (std::uint32_t n = 0; n < steps; ++n) {
        const Step kind = stepKind(n);
        if (kind == Step::Append) {
            records.push_back(" " + runtime::padded(nameOf(n), 12) + runtime::numberText(pointsOf(n), 5, 1));
        } else if (kind == Step::Change && !records.empty()) {
            records[target(n, records.size()) - 1].replace(1, 12, runtime::padded(nameOf(n), 12));
        } else if (kind == Step::Mark && !records.empty()) {
            records[target(n, records.size()) - 1][0] = '*';
        } else if (kind == Step::Pack) {
            std::erase_if(records, [](const std::string& r) { return r[0] == '*'; });
        }
    }
    return records;
}

[[noreturn]] void runChild(int reportTo) {
    console::VirtualBackend backend;
    runtime::ManualClock clock;
    Context context{backend, clock};
    table::WorkAreas& tables = context.tables;
    try {
        tables.open("crash");
        for (std::uint32_t n = 0;; ++n) {
            switch (stepKind(n)) {
                case Step::Append:
                    tables.append();
                    tables.put("nome", nameOf(n));
                    tables.put("punti", runtime::Number::whole(pointsOf(n)));
                    break;
                case Step::Change:
                    if (tables.recordCount() == 0) break;
                    tables.goTo(static_cast<int>(target(n, static_cast<size_t>(tables.recordCount()))));
                    tables.put("nome", nameOf(n));
                    break;
                case Step::Mark:
                    if (tables.recordCount() == 0) break;
                    tables.goTo(static_cast<int>(target(n, static_cast<size_t>(tables.recordCount()))));
                    tables.markDeleted();
                    break;
                case Step::Pack:
                    tables.pack();
                    break;
                case Step::Reopen:
                    tables.close();
                    tables.open("crash");
                    break;
            }
            tables.goTop();  // every write of the step is due now
            if (::write(reportTo, &n, sizeof n) != sizeof n) ::_exit(4);
        }
    } catch (...) {
        ::_exit(3);
    }
}

TEST_F(TableTest, AWriterKilledAtAnyMomentLeavesEveryDueRecord) {
    std::mt19937 random(20260315);
    for (int round = 0; round < 25; ++round) {
        tables.create("crash", {{"nome", 'C', 12, 0}, {"punti", 'N', 5, 1}});
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            runChild(pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        ::usleep(std::uniform_int_distribution<useconds_t>(200, 15000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
        std::uint32_t finished = 0;  // steps finished
        std::uint32_t n = 0;
        while (::read(pipeEnds[0], &n, sizeof n) == sizeof n) finished = n + 1;
        ::close(pipeEnds[0]);

        const std::vector<std::string> done = model(finished);
        const std::vector<std::string> next = model(finished + 1);
        const std::string file = readFile("crash.dbf");
        ASSERT_GE(file.size(), kHeaderLength);
        EXPECT_EQ(file[0], '\x03');
        const size_t count = (file.size() - kHeaderLength) / kRecordLength;
        ASSERT_TRUE(count == done.size() || count == next.size())
            << "round " << round << " after " << finished << " steps: " << count << " records, expected "
            << done.size() << " or " << next.size();
        for (size_t r = 0; r < count; ++r) {
            const std::string bytes = file.substr(kHeaderLength + r * kRecordLength, kRecordLength);
            for (size_t b = 0; b < kRecordLength; ++b) {
                // Each byte is as the finished steps left it or as the step in flight
                // makes it (a record it appended may still be blank).
                const bool asDone = r < done.size() && bytes[b] == done[r][b];
                const bool asNext = r < next.size() && bytes[b] == next[r][b];
                const bool blankAppend = r >= done.size() && bytes[b] == ' ';
                ASSERT_TRUE(asDone || asNext || blankAppend)
                    << "round " << round << " record " << r + 1 << " byte " << b << " after " << finished
                    << " steps: \"" << bytes << "\"";
            }
        }
        tables.open("crash");
        EXPECT_TRUE(errors.failures.empty());
        EXPECT_EQ(static_cast<size_t>(tables.recordCount()), count);
        tables.close();
    }
}

}  // namespace
}  // namespace griv::testing

namespace griv::testing {
namespace {

TEST_F(TableTest, ASecondProcessCannotOpenAnOpenTable) {
    FCREAARCHIVIOGIOCATORI(session.context);
    tables.open("giocatori");
    // The child's exit code: 1 when its open met the sharing violation, 0 when it opened.
    const auto childOpens = [] {
        const pid_t child = ::fork();
        if (child == 0) {
            console::VirtualBackend backend;
            runtime::ManualClock clock;
            Context context{backend, clock};
            ScriptedErrorHandler childErrors(context);
            context.tables.open("giocatori");
            const bool refused = childErrors.failures.size() == 1 && childErrors.failures[0].osCode == 32 &&
                                 !context.tables.isOpen();
            ::_exit(refused ? 1 : context.tables.isOpen() ? 0 : 2);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(childOpens(), 1);
    tables.close();
    EXPECT_EQ(childOpens(), 0);
}

}  // namespace
}  // namespace griv::testing
