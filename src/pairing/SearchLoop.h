#pragma once
// The search loop of the next round: generation after generation until Esc, every
// improvement shown on the search screen and written to the pairing log, the
// progress every 10,000 generations, one key read every 1,000.

#include <cstdint>
#include <string>
#include <vector>

#include "pairing/CandidateSearch.h"
#include "pairing/PairingData.h"
#include "pairing/PairingLog.h"
#include "pairing/PairingScreen.h"
#include "pairing/QualityNumber.h"
#include "platform/Context.h"
#include "platform/keyboard/KeyCodes.h"

namespace griv::pairing {

inline constexpr std::uint64_t kGenerationsPerKeyRead = 1'000;
inline constexpr std::uint64_t kGenerationsPerProgress = 10'000;

struct SearchStart {
    std::string time;  // "hh:mm:ss" when the operation started
    double seconds;    // the millisecond clock / 1000 then
};

// Improvement steps: the screen, the log, the notice, two beeps.
void showAndLogImprovement(Context& context, PairingLog& log, const SearchStart& start, const PairingData& data,
                           const Quality& quality, const PlayerId* order, std::uint64_t generation);
void showSearchProgress(Context& context, const SearchStart& start, std::uint64_t generation);

// Runs the search until Esc is read and returns the kept order (the last
// improvement's candidate) for the round's boards.
template <class Generator>
std::vector<PlayerId> searchUntilEsc(Context& context, const PairingData& data, Generator& generator,
                                     const SearchStart& start, PairingLog& log) {
    const QualityNumber rules(data);
    CandidateSearch search(data.registerOrder, rules, generator, rules.startingBest());
    console::Console& console = context.console;
    for (std::uint64_t generation = 0;;) {
        search.run(kGenerationsPerKeyRead, [&](std::uint64_t improvement) {
            const Quality quality = rules.quality(search.kept().data());
            showAndLogImprovement(context, log, start, data, quality, search.kept().data(), improvement);
            // The improvement cleared the screen: row 10 is drawn again under it.
            showSearchRule(context.screen());
        });
        generation += kGenerationsPerKeyRead;
        if (generation % kGenerationsPerProgress == 0) {
            showSearchProgress(context, start, generation);
            showSearchRule(context.screen());  // the cursor back after row 10, where an improvement leaves it
        }
        const int key = console.pollKey();
        console.pollCancel();  // lets the screen reach the terminal now and then
        if (key == key::Esc) break;
    }
    return search.kept();
}

}  // namespace griv::pairing
