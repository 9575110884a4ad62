#include "side/SpeedBenchmark.h"

#include "platform/Context.h"
#include "platform/runtime/Number.h"
#include "side/SideOperations.h"

namespace griv::side {
namespace {

constexpr double kMeasuredSeconds = 20.0;
// The cancel key is polled once every 16,384 passes: with a clock read of a few tens
// of nanoseconds that is well under a millisecond apart, and it costs the loop one
// mask test per pass.
constexpr std::int64_t kCancelPollMask = (std::int64_t{1} << 14) - 1;

constexpr const char* kSpeedPicture = "999,999,999,999,999,999";

double clockSeconds(runtime::Clock& clock) { return static_cast<double>(clock.millis()) / 1000.0; }

}  // namespace

std::int64_t countClockPasses(Context& context, double startSeconds) {
    runtime::Clock& clock = context.clock;
    std::int64_t passes = 0;
    for (;;) {
        ++passes;
        const double now = clockSeconds(clock);
        const double elapsed = now - startSeconds;
        if (elapsed > kMeasuredSeconds) break;
        // Only the cancel key is acted on; any other key stays queued for the wait.
        if ((passes & kCancelPollMask) == 0) context.console.pollCancel();
    }
    return passes;
}

void showSpeedIndex(screen::Screen& screen, std::int64_t passes) {
    screen.write(9, 10, "Indice di velocita' di questo PC: " + runtime::pictureText(static_cast<double>(passes), kSpeedPicture));
}

}  // namespace griv::side

namespace griv {

void FBENCHMARK(Context& context) {
    GRIV_FRAME(context, "FBENCHMARK");
    screen::Screen& screen = context.screen();
    screen.clear();
    const double start = side::clockSeconds(context.clock);
    screen.write(5, 10, "Procedura di raffronto velocita' PC");
    screen.write(7, 10, "Attendere 20 secondi per il test.....");
    GRIV_AT(context);
    const std::int64_t passes = side::countClockPasses(context, start);
    side::showSpeedIndex(screen, passes);
    screen.write(13, 10, "Premere un tasto per continuare...");
    screen.setCursor(15, 10);
    // Any key ends the operation; the key is not shown.
    GRIV_AT(context);
    context.console.readKey();
}

}  // namespace griv
