/*
 * Tests the speed benchmark in three layers: the result line of showSpeedIndex alone,
 * countClockPasses against a ScriptedClock with chosen readings, and FBENCHMARK whole in a
 * testing::Session whose clock moves by a fixed step. The measured figure is the number of clock
 * readings taken until one is more than 20 seconds past the start reading, so a 1 ms step gives
 * 20,001 passes. Keys queued before the call show how the measuring loop's polls and the final
 * wait share the type-ahead. AltC shows that cancelling works inside the loop.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/Failure.h"
#include "side/SideOperations.h"
#include "side/SpeedBenchmark.h"
#include "support/Session.h"

namespace griv::side {
namespace {

using screen::attribute;
using screen::Black;
using screen::LightGrey;

// Every cell of the benchmark screen is expected in light grey on black.
constexpr screen::Attribute kWhiteOnBlack = attribute(LightGrey, Black);
// An arbitrary start reading in milliseconds; only the offsets added to it matter.
constexpr int64_t kStart = 1'765'000'000'000;

// Gives the listed readings in turn, then keeps moving by a large step.
class ScriptedClock final : public runtime::Clock {
public:
    explicit ScriptedClock(std::vector<int64_t> readings) : readings_(std::move(readings)) {}
    // readings_ must not be empty, since back() is read once the list runs out.
    int64_t millis() override {
        // Counts every read so tests can check how many readings the loop took; past the script,
        // each further reading lies another 1,000,000 ms beyond the last scripted one, which ends
        // any loop still running.
        ++reads;
        if (next_ < readings_.size()) return readings_[next_++];
        return readings_.back() + 1'000'000 * static_cast<int64_t>(++beyond_);
    }
    // Date and time of day are fixed values; these tests use only millis().
    runtime::Date today() override { return {}; }
    std::string timeOfDay() override { return "00:00:00"; }
    int reads = 0;

private:
    std::vector<int64_t> readings_;
    size_t next_ = 0;
    int beyond_ = 0;
};

TEST(SpeedBenchmark, TheResultLineEndsInColumn66) {
    // The number field is 23 characters, columns 44 to 66, right-aligned with a comma every three
    // digits; 1234 becomes 1,234 after 18 blanks.
    const struct {
        int64_t passes;
        const char* number;  // columns 44 to 66
    } cases[] = {
        {1, "                      1"},
        {1234, "                  1,234"},
        {1000000, "              1,000,000"},
        {123456789012, "        123,456,789,012"},
    };
    for (const auto& c : cases) {
        testing::Session session;
        showSpeedIndex(session.screen(), c.passes);
        // The label fills columns 10 to 43, trailing blank included, while columns 0 to 9 and 67
        // to 79 stay blank.
        EXPECT_EQ(session.row(9, 10, 43), "Indice di velocita' di questo PC: ") << c.passes;
        EXPECT_EQ(session.row(9, 44, 66), c.number) << c.passes;
        EXPECT_EQ(session.row(9, 67, 79), std::string(13, ' ')) << c.passes;
        EXPECT_EQ(session.row(9, 0, 9), std::string(10, ' ')) << c.passes;
        for (int column = 0; column < screen::kColumns; ++column) {
            EXPECT_EQ(session.screen().at(9, column).attr, kWhiteOnBlack) << column;
        }
    }
}

// Each case: the clock readings, the first being the start reading.
TEST(SpeedBenchmark, CountsTheClockReadingsUntilMoreThan20SecondsHavePassed) {
    // passes counts the readings after the start one, up to and including the first more than
    // 20,000 ms past it; in the set-back case 5,000, -3,600,000 and 19,999 ms all continue the
    // loop, and 20,500 ends it as the 4th.
    const struct {
        const char* what;
        std::vector<int64_t> readings;
        int64_t passes;
    } cases[] = {
        {"the first reading already past 20 s", {kStart, kStart + 20'001}, 1},
        {"exactly 20 s is not more than 20", {kStart, kStart + 20'000, kStart + 20'001}, 2},
        {"clock set back: goes on until 20 s past the start reading",
         {kStart, kStart + 5'000, kStart - 3'600'000, kStart + 19'999, kStart + 20'500}, 4},
        {"clock set forward past the end: ends at the next reading", {kStart, kStart + 1'000, kStart + 3'600'000}, 2},
        {"spanning midnight UTC", {int64_t{86'400'000} * 20'500 - 10'000, int64_t{86'400'000} * 20'500 + 5'000, int64_t{86'400'000} * 20'500 + 10'001}, 2},
    };
    for (const auto& c : cases) {
        testing::Session session;
        ScriptedClock clock(c.readings);
        Context context(session.backend, clock);
        // The first scripted value is taken here as the start, in seconds, and passed to
        // countClockPasses.
        const double start = static_cast<double>(clock.millis()) / 1000.0;
        EXPECT_EQ(countClockPasses(context, start), c.passes) << c.what;
        // The loop reads the clock once per pass, so adding the start reading gives passes + 1.
        EXPECT_EQ(clock.reads, c.passes + 1) << c.what;
    }
}

TEST(SpeedBenchmark, ScreenAtTheWait) {
    testing::Session session;
    session.clock.setStep(1);  // 20 s of readings, one millisecond apart
    session.backend.key('x');
    FBENCHMARK(session.context);
    EXPECT_TRUE(session.backend.scriptDone());

    // What reached the terminal while the benchmark waited for the key.
    const screen::Screen& shown = session.screen();
    // Rows 0 to 13 are listed and the rest are empty; each row is padded to 80 columns before it
    // is compared.
    const std::string expected[screen::kRows] = {
        "", "", "", "", "",
        "          Procedura di raffronto velocita' PC",
        "",
        "          Attendere 20 secondi per il test.....",
        "",
        "          Indice di velocita' di questo PC:                  20,001",
        "", "", "",
        "          Premere un tasto per continuare...",
    };
    for (int row = 0; row < screen::kRows; ++row) {
        std::string line = expected[row];
        line.resize(screen::kColumns, ' ');
        EXPECT_EQ(shown.rowText(row), line) << row;
        for (int column = 0; column < screen::kColumns; ++column) {
            ASSERT_EQ(shown.at(row, column).attr, kWhiteOnBlack) << row << "," << column;
        }
    }
    // The last digit of 20,001 sits in column 66, the end of the number field.
    EXPECT_EQ(shown.rowText(9, 66, 66), "1");
    // After the prompt on row 13 the cursor rests at row 15, column 10.
    EXPECT_EQ(shown.cursorRow(), 15);
    EXPECT_EQ(shown.cursorColumn(), 10);
}

TEST(SpeedBenchmark, KeyTypedDuringTheMeasurementStaysQueuedAndEndsTheWait) {
    const int keys[] = {'a', key::Esc, key::Enter, key::F5, key::Up};
    for (int code : keys) {
        testing::Session session;
        session.clock.setStep(1);
        // A click and then a key, both pending before the loop starts: the loop's
        // polls take them into the type-ahead and read neither; the click does not
        // end the wait, the key does.
        session.backend.click(5, 5).key(code);
        FBENCHMARK(session.context);
        EXPECT_TRUE(session.backend.scriptDone()) << code;
        // Both the click and the key were taken, so nothing is left for a later read.
        EXPECT_EQ(session.context.console.pollKey(), key::None) << code;
        // The measurement still ran its full 20 s, so a key typed early does not cut it short.
        EXPECT_EQ(session.row(9, 61, 66), "20,001") << code;
        // The loop's poll let the request to wait reach the terminal before the result.
        EXPECT_EQ(session.backend.shown.rowText(7, 10, 46), "Attendere 20 secondi per il test.....") << code;
        // In the terminal's copy row 9 is still blank, while the screen buffer already holds the
        // result read above.
        EXPECT_EQ(session.backend.shown.rowText(9), std::string(80, ' ')) << code;
    }
}

TEST(SpeedBenchmark, CancelKeyIsHonouredDuringTheMeasurement) {
    testing::Session session;
    session.clock.setStep(1);
    // With a 1 ms step the loop runs many passes, and its polls find the queued AltC before the 20
    // s are up.
    session.backend.key(key::AltC);
    try {
        FBENCHMARK(session.context);
        FAIL() << "the cancel key did not end the benchmark";
    } catch (const runtime::ProgramCancelled& cancelled) {
        EXPECT_NE(cancelled.report.find("Cancelled at: FBENCHMARK"), std::string::npos) << cancelled.report;
    }
    // Ended inside the loop: the result was never shown.
    EXPECT_EQ(session.row(9), std::string(80, ' '));
    // The wait request was drawn before the loop, so it is on screen.
    EXPECT_EQ(session.row(7, 10, 46), "Attendere 20 secondi per il test.....");
}

}  // namespace
}  // namespace griv::side
