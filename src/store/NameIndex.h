#pragma once
// The register's names as small integer ids, for the computations that count by
// player: one id per distinct name, 0 upwards in order of first appearance.
// Names compare exactly, all bytes (blanks and case count); namesakes share an id.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace griv::store {

using PlayerId = std::uint32_t;
// The id find() gives a name that is not in the register.
inline constexpr PlayerId kNotRegistered = UINT32_MAX;

class NameIndex {
public:
    // `names` (nominativo of every register record, in record order) must outlive
    // the index: it keeps views into them.
    explicit NameIndex(const std::vector<std::string>& names);

    std::size_t size() const { return firstEntries_.size(); }  // distinct names
    // The id of every register entry, in record order.
    const std::vector<PlayerId>& entryIds() const { return entryIds_; }
    // By id: the register entry where the name first stands.
    const std::vector<std::size_t>& firstEntries() const { return firstEntries_; }
    bool namesakes() const { return entryIds_.size() != firstEntries_.size(); }
    PlayerId find(std::string_view name) const {
        const auto place = ids_.find(name);
        return place == ids_.end() ? kNotRegistered : place->second;
    }

private:
    std::unordered_map<std::string_view, PlayerId> ids_;
    std::vector<PlayerId> entryIds_;
    std::vector<std::size_t> firstEntries_;
};

}  // namespace griv::store
