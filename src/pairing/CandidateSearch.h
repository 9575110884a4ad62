#pragma once
// The search loop's engine: draw a candidate order, let the rules score it, keep
// the best. It knows nothing of players or boards; the rules (QualityNumber.h)
// do. Nothing in a generation allocates.
//
// Rules: `std::int64_t score(const Entry* order, std::int64_t bound) const` gives
// the candidate's quality (lower is better), or any value not below `bound` once
// the quality can no longer come out below it.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "pairing/Shuffle.h"
#include "platform/runtime/Remainder.h"

namespace griv::pairing {

template <class Rules, class Generator, class Entry>
class CandidateSearch {
public:
    CandidateSearch(std::vector<Entry> startOrder, const Rules& rules, Generator& generator, std::int64_t startingBest)
        : start_(std::move(startOrder)),
          candidate_(start_.size()),
          kept_(start_.size()),
          rules_(rules),
          generator_(generator),
          remainder_(static_cast<std::uint32_t>(start_.size())),
          best_(startingBest) {}

    // Runs `count` generations. A candidate strictly better than the best so far
    // becomes the kept order, and then onImprovement(generation) is called; an
    // equal one never replaces it, so among equals the earliest stays.
    template <class OnImprovement>
    void run(std::uint64_t count, OnImprovement&& onImprovement) {
        const auto size = static_cast<std::uint32_t>(start_.size());
        for (std::uint64_t i = 0; i < count; ++i) {
            ++generations_;
            // Every candidate starts from the start order, never from the previous one.
            std::copy_n(start_.data(), size, candidate_.data());
            exchangeShuffle(candidate_.data(), size, generator_, remainder_);
            const std::int64_t quality = rules_.score(candidate_.data(), best_);
            if (quality < best_) [[unlikely]] {
                best_ = quality;
                std::copy_n(candidate_.data(), size, kept_.data());
                onImprovement(generations_);
            }
        }
    }

    const std::vector<Entry>& kept() const { return kept_; }  // valid after the first improvement
    std::int64_t best() const { return best_; }
    std::uint64_t generations() const { return generations_; }  // 0 before the first

private:
    std::vector<Entry> start_;
    std::vector<Entry> candidate_;  // the current candidate; rebuilt every generation
    std::vector<Entry> kept_;
    const Rules& rules_;
    Generator& generator_;
    runtime::Remainder remainder_;  // divides by the number of entries
    std::int64_t best_;
    std::uint64_t generations_ = 0;
};

}  // namespace griv::pairing
