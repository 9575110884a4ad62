#pragma once
// A step-by-step reference search over text-keyed maps: maps keyed by the
// 40-character pair texts and by the names, a fresh copy of the register list for
// every candidate, the texts themselves shuffled, numbers with their kinds. It is
// slow on purpose; the fast search must agree with it on every candidate.

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "pairing/PairingData.h"
#include "pairing/Shuffle.h"
#include "platform/runtime/Number.h"

namespace griv::pairing::reference {

using runtime::Number;

struct Improvement {
    std::uint64_t generation;
    Number quality;
    std::vector<std::string> first, second;
};

template <class Generator>
class TextKeyedSearch {
public:
    explicit TextKeyedSearch(const PairingInput& input, Generator& generator) : generator_(generator) {
        // 1. The register list.
        registerList_ = input.registerNames;
        const auto n = static_cast<int>(registerList_.size());
        half_ = n / 2.0;
        // 2. Every pair of two different positions, both orders, not played.
        for (int i = 1; i <= n - 1; ++i) {
            for (int j = i + 1; j <= n; ++j) {
                played_[name(i) + name(j)] = 0;
                played_[name(j) + name(i)] = 0;
            }
        }
        // 3. Every stored game, both orders, played.
        for (const store::GameRecord& game : input.games) {
            played_[game.firstPlayer + game.secondPlayer] = 1;
            played_[game.secondPlayer + game.firstPlayer] = 1;
        }
        // 4. Points totals: the whole 0 for every register name, then the results.
        for (const std::string& player : registerList_) points_[player] = Number::whole(0);
        for (const store::GameRecord& game : input.games) {
            // Names outside the register have no total to add to; the results read as risult1 and risult2 (N 4.1).
            const std::string& a = game.firstPlayer;
            const std::string& b = game.secondPlayer;
            if (points_.count(a)) points_[a] = points_[a] + Number::field(game.firstPoints, 4, 1);
            if (points_.count(b)) points_[b] = points_[b] + Number::field(game.secondPoints, 4, 1);
        }
        // 5. Stored seat counts.
        for (const std::string& player : registerList_) {
            storedFirst_[player] = 0;
            storedSecond_[player] = 0;
        }
        for (const store::GameRecord& game : input.games) {
            if (storedFirst_.count(game.firstPlayer)) ++storedFirst_[game.firstPlayer];
            if (storedSecond_.count(game.secondPlayer)) ++storedSecond_[game.secondPlayer];
        }
    }

    // One generation; true when it was an improvement.
    bool generation() {
        ++generations_;
        std::vector<std::string> copy = registerList_;
        const std::vector<std::string> candidate = FMESCOLA(copy, generator_);
        std::vector<std::string> first, second;
        for (int i = 1; i <= half_; ++i) {
            first.push_back(candidate[static_cast<std::size_t>(i - 1)]);
            second.push_back(candidate[static_cast<std::size_t>(std::floor(i + half_)) - 1]);
        }
        Number quality = Number::whole(0);
        // Repeat penalty, once.
        for (std::size_t b = 0; b < first.size(); ++b) {
            if (played_[first[b] + second[b]] == 1) {
                quality = quality + Number::whole(1000000);
                break;
            }
        }
        // Seat imbalance over the whole register.
        std::map<std::string, int> candidateFirst, candidateSecond;
        for (const std::string& player : registerList_) {
            candidateFirst[player] = 0;
            candidateSecond[player] = 0;
        }
        for (const std::string& player : first) candidateFirst[player] = 1;
        for (const std::string& player : second) candidateSecond[player] = 1;
        for (const std::string& player : registerList_) {
            quality = quality + runtime::absolute(
                                    (Number::whole(storedFirst_[player]) + Number::whole(candidateFirst[player])) -
                                    (Number::whole(storedSecond_[player]) + Number::whole(candidateSecond[player])));
        }
        // Points differences.
        for (std::size_t b = 0; b < first.size(); ++b) {
            quality = quality + runtime::absolute(points_[first[b]] - points_[second[b]]);
        }
        lastQuality_ = quality;
        if (quality.value < best_.value) {
            best_ = quality;
            keptFirst_ = first;
            keptSecond_ = second;
            improvements_.push_back({generations_, quality, first, second});
            return true;
        }
        return false;
    }

    const Number& best() const { return best_; }
    const Number& lastQuality() const { return lastQuality_; }
    const std::vector<std::string>& keptFirst() const { return keptFirst_; }
    const std::vector<std::string>& keptSecond() const { return keptSecond_; }
    const std::vector<Improvement>& improvements() const { return improvements_; }
    Number pointsOf(const std::string& player) { return points_[player]; }

private:
    const std::string& name(int i) const { return registerList_[static_cast<std::size_t>(i - 1)]; }

    Generator& generator_;
    std::vector<std::string> registerList_;
    double half_ = 0;
    std::unordered_map<std::string, int> played_;
    std::map<std::string, Number> points_;
    std::map<std::string, int> storedFirst_, storedSecond_;
    Number best_ = Number::whole(1000000000000.0);
    Number lastQuality_;
    std::vector<std::string> keptFirst_, keptSecond_;
    std::vector<Improvement> improvements_;
    std::uint64_t generations_ = 0;
};

}  // namespace griv::pairing::reference
