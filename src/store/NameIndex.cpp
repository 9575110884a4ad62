/*
 * Numbers the register's names in one pass, each new name taking the next id.
 */
#include "store/NameIndex.h"

namespace griv::store {

NameIndex::NameIndex(const std::vector<std::string>& names) {
    ids_.reserve(names.size());
    entryIds_.reserve(names.size());
    for (std::size_t entry = 0; entry < names.size(); ++entry) {
        // A repeated name keeps its first id: names A, B, A give entry ids 0, 1, 0.
        const auto [place, added] = ids_.try_emplace(names[entry], static_cast<PlayerId>(firstEntries_.size()));
        if (added) firstEntries_.push_back(entry);
        entryIds_.push_back(place->second);
    }
}

}  // namespace griv::store
