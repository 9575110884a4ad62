/*
 * Performs the two steps of the search loop that are not templates: showing and logging an
 * improvement, and redrawing the generation counters with the time since the start.
 */
#include "pairing/SearchLoop.h"

namespace griv::pairing {

void showAndLogImprovement(Context& context, PairingLog& log, const SearchStart& start, const PairingData& data,
                           const Quality& quality, const PlayerId* order, std::uint64_t generation) {
    screen::Screen& screen = context.screen();
    // The number is made once, so the screen and the log show the same value.
    const runtime::Number number = quality.number();
    showImprovement(screen, start.time, number, quality.hasRepeat(), generation, context.clock.timeOfDay());
    log.improvement(number, context.clock.timeOfDay(), runtime::dateText(context.clock.today()), data, order);
    showSearchNotice(screen);
    // Console::beep presents the screen first, so the improvement is visible before the tones.
    context.console.beep(1000, 1);
    context.console.beep(1500, 1);
}

void showSearchProgress(Context& context, const SearchStart& start, std::uint64_t generation) {
    // Both times come from the millisecond clock divided by 1000; for example, a start of 12.5 and
    // a now of 16.5 give 4 seconds.
    const double now = static_cast<double>(context.clock.millis()) / 1000.0;
    showProgress(context.screen(), generation, now - start.seconds);
}

}  // namespace griv::pairing
