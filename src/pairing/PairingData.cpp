#include "pairing/PairingData.h"

#include <cmath>
#include <string_view>
#include <unordered_map>

namespace griv::pairing {

PlayedPairs::PlayedPairs(std::size_t players)
    : stride_((players + 63) / 64), bits_(stride_ * players, 0) {}

void PlayedPairs::mark(PlayerId a, PlayerId b) {
    bits_[a * stride_ + (b >> 6)] |= std::uint64_t{1} << (b & 63);
    bits_[b * stride_ + (a >> 6)] |= std::uint64_t{1} << (a & 63);
}

runtime::Number PairingData::pointsTotal(PlayerId id) const {
    if (!hasGames[id]) return runtime::Number::whole(0);
    return runtime::Number::withDecimals(static_cast<double>(pointsTenths[id]) / 10.0, 1);
}

namespace {

std::int64_t tenthsOf(const runtime::Number& points) { return std::llround(points.value * 10.0); }

constexpr PlayerId kUnregistered = UINT32_MAX;

}  // namespace

PairingData loadPairingData(const PairingInput& input, const LoadingProgress& progress) {
    PairingData data;
    const std::size_t n = input.registerNames.size();

    // Ids once, in register order; the map lives only for the loading and holds n entries.
    std::unordered_map<std::string_view, PlayerId> idOf;
    idOf.reserve(n);
    data.registerOrder.reserve(n);
    for (const std::string& name : input.registerNames) {
        const auto [place, added] = idOf.try_emplace(name, static_cast<PlayerId>(data.names.size()));
        if (added) {
            data.names.push_back(name);
            data.entries.push_back(0);
        } else {
            data.namesakes = true;
        }
        ++data.entries[place->second];
        data.registerOrder.push_back(place->second);
    }
    const std::size_t ids = data.names.size();
    auto find = [&](const std::string& name) {
        const auto place = idOf.find(name);
        return place == idOf.end() ? kUnregistered : place->second;
    };

    // Every pair of the register starts as not played; the bits start at zero, so
    // only the progress line is left of that pass.
    data.played = PlayedPairs(ids);
    if (progress) {
        for (std::size_t i = 1; i < n; ++i) progress(static_cast<int>(i), static_cast<int>(n));
    }

    data.pointsTenths.assign(ids, 0);
    data.hasGames.assign(ids, 0);
    data.storedFirst.assign(ids, 0);
    data.storedSecond.assign(ids, 0);
    for (const GameRow& game : input.games) {
        const PlayerId first = find(game.first);
        const PlayerId second = find(game.second);
        if (first != kUnregistered && second != kUnregistered) data.played.mark(first, second);
        if (first != kUnregistered) {
            data.pointsTenths[first] += tenthsOf(game.firstPoints);
            data.hasGames[first] = 1;
            ++data.storedFirst[first];
        } else {
            ++data.unregisteredNames;
        }
        if (second != kUnregistered) {
            data.pointsTenths[second] += tenthsOf(game.secondPoints);
            data.hasGames[second] = 1;
            ++data.storedSecond[second];
        } else {
            ++data.unregisteredNames;
        }
    }
    return data;
}

}  // namespace griv::pairing
