// The fast search against the reference search over text-keyed maps, driven by
// generators in the same state: every candidate's quality number, every
// improvement and the kept round agree.

#include <gtest/gtest.h>

#include <vector>

#include "pairing/CandidateSearch.h"
#include "pairing/QualityNumber.h"
#include "platform/runtime/ShuffleGenerator.h"
#include "reference/TextKeyedSearch.h"
#include "support/GeneratedTournament.h"

namespace griv::pairing {
namespace {

// The rules without the cut-off, remembering the quality of the last candidate.
struct FullScore {
    const QualityNumber& rules;
    // Mutable because score is const; it holds the full quality of the candidate scored last,
    // which the test reads after each one-generation run.
    mutable Quality last;
    // Ignores its second parameter and always scores with the full rules, so every candidate gets
    // its complete quality number rather than one cut short.
    std::int64_t score(const PlayerId* order, std::int64_t) const {
        last = rules.quality(order);
        return last.units;
    }
};

// Names of one side of every board: board i pairs order[i] with order[boards + i], so first takes
// the first half and otherwise the second. With boards 2 and order {3, 0, 1, 2}, first gives names
// 3 and 0, the other side names 1 and 2.
std::vector<std::string> boardNames(const PairingData& data, const std::vector<PlayerId>& order, bool first) {
    std::vector<std::string> names;
    const std::size_t boards = data.boardCount();
    for (std::size_t i = 0; i < boards; ++i) names.push_back(data.names[order[first ? i : boards + i]]);
    return names;
}

// A labelled tournament shape and how many generations both searches run on it.
struct Shape {
    const char* what;
    testing::TournamentShape shape;
    int generations;
};

TEST(SearchEquivalence, TheFastSearchAgreesWithTheTextKeyedOne) {
    const Shape shapes[] = {
        {"no players", {.players = 0, .rounds = 0}, 300},
        {"one player", {.players = 1, .rounds = 0, .unregistered = 3}, 300},
        {"two players", {.players = 2, .rounds = 1}, 300},
        {"three players", {.players = 3, .rounds = 2, .seed = 2}, 1000},
        {"first round of 10", {.players = 10, .rounds = 0}, 2000},
        {"10 after three rounds", {.players = 10, .rounds = 3, .seed = 3}, 3000},
        {"11 after four rounds", {.players = 11, .rounds = 4, .seed = 4}, 3000},
        {"namesakes", {.players = 12, .rounds = 3, .namesakes = 3, .seed = 5}, 3000},
        {"odd with namesakes", {.players = 9, .rounds = 2, .namesakes = 2, .seed = 6}, 3000},
        {"unregistered players", {.players = 14, .rounds = 3, .unregistered = 5, .seed = 7}, 3000},
        {"24 after five rounds", {.players = 24, .rounds = 5, .seed = 8}, 2000},
    };
    for (const Shape& s : shapes) {
        const PairingInput input = testing::generatedTournament(s.shape);
        // Three default-constructed generators, one per search, start from the same state, so the
        // searches see equal draws as long as they draw equally often.
        runtime::ShuffleGenerator referenceGenerator, fullGenerator, fastGenerator;
        reference::TextKeyedSearch referenceSearch(input, referenceGenerator);
        const PairingData data = loadPairingData(input);
        const QualityNumber rules(data);

        // Every candidate, scored to the end.
        const FullScore full{rules, {}};
        CandidateSearch fullSearch(data.registerOrder, full, fullGenerator, rules.startingBest());
        for (int g = 1; g <= s.generations; ++g) {
            referenceSearch.generation();
            // One generation per call, so the reference and the full search are compared candidate
            // by candidate; the improvement callback is not needed here.
            fullSearch.run(1, [](std::uint64_t) {});
            ASSERT_EQ(runtime::trimmedNumberText(full.last.number()),
                      runtime::trimmedNumberText(referenceSearch.lastQuality()))
                << s.what << ", generation " << g;
        }

        // The search itself, with its cut-off.
        CandidateSearch search(data.registerOrder, rules, fastGenerator, rules.startingBest());
        std::vector<reference::Improvement> improvements;
        // Called on each improvement with its generation: the kept order is scored again from
        // scratch to show that the cut-off search's best() is the true quality, then recorded in
        // the reference's format.
        search.run(static_cast<std::uint64_t>(s.generations), [&](std::uint64_t generation) {
            const Quality q = rules.quality(search.kept().data());
            ASSERT_EQ(q.units, search.best());
            improvements.push_back({generation, q.number(), boardNames(data, search.kept(), true),
                                    boardNames(data, search.kept(), false)});
        });
        // The reference search already ran all its generations in the loop above, so its
        // improvement list is complete here.
        ASSERT_EQ(improvements.size(), referenceSearch.improvements().size()) << s.what;
        for (std::size_t i = 0; i < improvements.size(); ++i) {
            const reference::Improvement& expected = referenceSearch.improvements()[i];
            EXPECT_EQ(improvements[i].generation, expected.generation) << s.what;
            EXPECT_EQ(runtime::trimmedNumberText(improvements[i].quality), runtime::trimmedNumberText(expected.quality))
                << s.what;
            EXPECT_EQ(improvements[i].first, expected.first) << s.what;
            EXPECT_EQ(improvements[i].second, expected.second) << s.what;
        }
        EXPECT_EQ(boardNames(data, search.kept(), true), referenceSearch.keptFirst()) << s.what;
        EXPECT_EQ(boardNames(data, search.kept(), false), referenceSearch.keptSecond()) << s.what;
        // Both searches drew the same number of values.
        EXPECT_EQ(fastGenerator.next(), referenceGenerator.next()) << s.what;
    }
}

}  // namespace
}  // namespace griv::pairing
