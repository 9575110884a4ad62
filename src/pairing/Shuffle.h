#pragma once
// FMESCOLA, the shuffle of the candidate order.
//
// For every position j from 0 to n - 1 one value v is drawn and the entries at j
// and v mod n are exchanged. The partner is drawn from all n positions, not from
// the ones still to come, so this is not a uniform shuffle; the sequence of
// candidate rounds depends on exactly this rule, so it stays.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Remainder.h"

namespace griv::pairing {

// The exchange rule on `count` entries in place; `remainder` divides by count.
// Draws exactly `count` values (none for an empty range).
// The generator and the remainder are worked on as local copies: stores into the
// entries could otherwise alias their state and force a reload at every draw.
template <class Entry, class Generator>
inline void exchangeShuffle(Entry* entries, std::uint32_t count, Generator& generator,
                            const runtime::Remainder remainder) {
    Generator local = generator;
    for (std::uint32_t j = 0; j < count; ++j) {
        const std::uint32_t r = remainder.of(local.next());
        std::swap(entries[j], entries[r]);
    }
    generator = local;
}

// A new list holding the texts of `list` in shuffled order; `list` is left as it was.
template <class Generator>
std::vector<std::string> FMESCOLA(const std::vector<std::string>& list, Generator& generator) {
    const auto count = static_cast<std::uint32_t>(list.size());
    if (count < 1) return {};
    // The work table moves references to the texts, not their characters.
    std::vector<const std::string*> work;
    work.reserve(count);
    for (const std::string& text : list) work.push_back(&text);
    exchangeShuffle(work.data(), count, generator, runtime::Remainder(count));
    std::vector<std::string> result;
    result.reserve(count);
    for (const std::string* text : work) result.push_back(*text);
    return result;
}

}  // namespace griv::pairing
