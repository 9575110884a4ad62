#include "pairing/PairingData.h"

#include <algorithm>
#include <cmath>

namespace griv::pairing {

PlayedPairs::PlayedPairs(std::size_t players)
    : stride_((players + 63) / 64), bits_(stride_ * players, 0) {}

void PlayedPairs::mark(PlayerId a, PlayerId b) {
    bits_[a * stride_ + (b >> 6)] |= std::uint64_t{1} << (b & 63);
    bits_[b * stride_ + (a >> 6)] |= std::uint64_t{1} << (a & 63);
}

runtime::Number PairingData::pointsTotal(PlayerId id) const {
    if (!hasGames[id]) return runtime::Number::whole(0);
    return runtime::Number::withDecimals(static_cast<double>(points[id]) / static_cast<double>(pointsUnit),
                                         pointsDecimals);
}

runtime::Number PairingData::pointsTotals(PlayerId first, PlayerId second) const {
    if (!hasGames[first] && !hasGames[second]) return runtime::Number::whole(0);
    // Added in units and divided once, so the sum is the exact one before its rounding to the field.
    return runtime::Number::withDecimals(
        static_cast<double>(points[first] + points[second]) / static_cast<double>(pointsUnit), pointsDecimals);
}

namespace {

double powerOfTen(int exponent) {
    double power = 1.0;
    for (int i = 0; i < exponent; ++i) power *= 10.0;  // exact up to 10^22
    return power;
}

// The decimals that a result spells: the fewest with which it is a whole number of
// that power of ten. A field's text "0.25" reads as the double nearest 0.25, which
// 25 / 100 gives back exactly; at most kMostPointsDecimals.
int spelledDecimals(double points) {
    for (int decimals = 0; decimals < kMostPointsDecimals; ++decimals) {
        const double scale = powerOfTen(decimals);
        if (std::nearbyint(points * scale) / scale == points) return decimals;
    }
    return kMostPointsDecimals;
}

std::int64_t unitsOf(double points, std::int64_t unit) {
    const double most = static_cast<double>(kMostPoints);
    return std::llround(std::clamp(points, -most, most) * static_cast<double>(unit));
}

// A total plus a result, kept within kMostPoints either way.
std::int64_t added(std::int64_t total, std::int64_t units, std::int64_t most) {
    return std::clamp(total + units, -most, most);
}

}  // namespace

PairingData loadPairingData(const PairingInput& input, const LoadingProgress& progress) {
    PairingData data;
    const std::size_t n = input.registerNames.size();

    // Ids once, in register order; the index lives only for the loading.
    const store::NameIndex index(input.registerNames);
    const std::size_t ids = index.size();
    data.registerOrder = index.entryIds();
    data.namesakes = index.namesakes();
    data.names.reserve(ids);
    for (const std::size_t entry : index.firstEntries()) data.names.push_back(input.registerNames[entry]);
    data.entries.assign(ids, 0);
    for (const PlayerId id : data.registerOrder) ++data.entries[id];

    // Every pair of the register starts as not played; the bits start at zero, so
    // only the progress line is left of that pass.
    data.played = PlayedPairs(ids);
    if (progress) {
        for (std::size_t i = 1; i < n; ++i) progress(static_cast<int>(i), static_cast<int>(n));
    }

    int decimals = 1;
    for (const store::GameRecord& game : input.games) {
        decimals = std::max({decimals, spelledDecimals(game.firstPoints), spelledDecimals(game.secondPoints)});
    }
    data.pointsDecimals = decimals;
    data.pointsUnit = static_cast<std::int64_t>(powerOfTen(decimals));
    const std::int64_t most = kMostPoints * data.pointsUnit;

    data.points.assign(ids, 0);
    data.hasGames.assign(ids, 0);
    data.storedFirst.assign(ids, 0);
    data.storedSecond.assign(ids, 0);
    for (const store::GameRecord& game : input.games) {
        const PlayerId first = index.find(game.firstPlayer);
        const PlayerId second = index.find(game.secondPlayer);
        if (first != store::kNotRegistered && second != store::kNotRegistered) data.played.mark(first, second);
        if (first != store::kNotRegistered) {
            data.points[first] = added(data.points[first], unitsOf(game.firstPoints, data.pointsUnit), most);
            data.hasGames[first] = 1;
            ++data.storedFirst[first];
        } else {
            ++data.unregisteredNames;
        }
        if (second != store::kNotRegistered) {
            data.points[second] = added(data.points[second], unitsOf(game.secondPoints, data.pointsUnit), most);
            data.hasGames[second] = 1;
            ++data.storedSecond[second];
        } else {
            ++data.unregisteredNames;
        }
    }
    return data;
}

}  // namespace griv::pairing
