/*
 * Keeps a table's index order in memory and writes it out as an index file. assign sorts all the
 * keys once, and append and change keep that sort as records are added or given new keys. After
 * each move position_ is renumbered, so positionOf stays the inverse of recordAt. writeFile turns
 * the present order into file bytes and replaces the file with them.
 */
#include "platform/table/IndexOrder.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "platform/runtime/FileReplacement.h"
#include "platform/table/NtxFile.h"

namespace griv::table {

IndexOrder::IndexOrder(std::string fileName, runtime::FileDescriptor file, std::string expression, KeyFunction key,
                       KeyShape shape)
    : fileName_(std::move(fileName)),
      file_(std::move(file)),
      expression_(std::move(expression)),
      key_(std::move(key)),
      shape_(shape) {}

bool IndexOrder::before(std::uint32_t a, std::uint32_t b) const {
    const int byKey = std::memcmp(keyOf(a), keyOf(b), length());  // memcmp compares unsigned bytes
    // Ties go to the lower record number, so no two records compare equal. The sort, upper_bound
    // and lower_bound therefore each find one fixed place for a record.
    return byKey != 0 ? byKey < 0 : a < b;
}

void IndexOrder::renumberFrom(std::size_t position) {
    // Only places from the first one that moved need new numbers; the places before it are
    // unchanged.
    for (std::size_t p = position; p < order_.size(); ++p) position_[order_[p] - 1] = static_cast<std::uint32_t>(p);
}

void IndexOrder::assign(std::string keys, std::size_t count) {
    keys_ = std::move(keys);
    order_.resize(count);
    // Record numbers start at 1. keys must hold count keys, each exactly the key length, because
    // keyOf finds a key by its record number.
    std::iota(order_.begin(), order_.end(), 1U);
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) { return before(a, b); });
    position_.assign(count, 0);
    renumberFrom(0);
}

void IndexOrder::append(const std::string& storedKey) {
    // The key is added before the search because before() reads the new record's key through
    // keyOf.
    keys_ += storedKey;
    const auto record = static_cast<std::uint32_t>(order_.size() + 1);
    const auto place = std::upper_bound(order_.begin(), order_.end(), record,
                                        [this](std::uint32_t a, std::uint32_t b) { return before(a, b); });
    const auto position = static_cast<std::size_t>(place - order_.begin());
    order_.insert(place, record);
    // position_ grows first so that renumberFrom has a slot to write for the new record.
    position_.push_back(0);
    renumberFrom(position);
}

bool IndexOrder::change(std::uint32_t record, const std::string& storedKey) {
    char* key = keys_.data() + (record - 1) * length();
    if (std::memcmp(key, storedKey.data(), length()) == 0) return false;
    const std::size_t old = positionOf(record);
    // The record leaves order_ before its key changes, so the rest of order_ stays sorted for
    // lower_bound.
    order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(old));
    std::memcpy(key, storedKey.data(), length());
    const auto place = std::lower_bound(order_.begin(), order_.end(), record,
                                        [this](std::uint32_t a, std::uint32_t b) { return before(a, b); });
    const auto position = static_cast<std::size_t>(place - order_.begin());
    order_.insert(place, record);
    // Example: a record moving from place 5 to place 2 shifts places 2 to 4 up by one. Renumbering
    // starts at 2, the smaller of the two places.
    renumberFrom(std::min(old, position));
    return true;
}

std::string IndexOrder::fileBytes(std::uint16_t updateCounter) const {
    std::vector<ntx::Entry> entries;
    entries.reserve(order_.size());
    for (const std::uint32_t record : order_) entries.push_back({std::string(keyOf(record), length()), record});
    return ntx::build(expression_, shape_, entries, updateCounter);
}

FileProblem IndexOrder::writeFile() {
    // After releaseFile the index no longer owns a file, so nothing is written and no problem is
    // returned.
    if (released_) return {};
    const auto counter = static_cast<std::uint16_t>(updateCounter_ + 1);  // wraps as the two bytes do
    runtime::Replacement replaced = runtime::replaceOrWriteInPlace(fileName_, file_, fileBytes(counter));
    if (!replaced.done()) {
        if (replaced.nothingMade()) return {FileProblem::Kind::Create, replaced.error, "cannot make the index"};
        return {FileProblem::Kind::Write, replaced.error, "cannot write the index"};
    }
    if (replaced.file) file_ = std::move(replaced.file);  // written in place: the old file stays ours
    // The counter advances only on success, so the next write uses the number a failed write did
    // not get to keep.
    updateCounter_ = counter;
    return {};
}

}  // namespace griv::table
