#include "platform/table/IndexOrder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <numeric>
#include <optional>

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
    return byKey != 0 ? byKey < 0 : a < b;
}

void IndexOrder::renumberFrom(std::size_t position) {
    for (std::size_t p = position; p < order_.size(); ++p) position_[order_[p] - 1] = static_cast<std::uint32_t>(p);
}

void IndexOrder::assign(std::string keys, std::size_t count) {
    keys_ = std::move(keys);
    order_.resize(count);
    std::iota(order_.begin(), order_.end(), 1U);
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) { return before(a, b); });
    position_.assign(count, 0);
    renumberFrom(0);
}

void IndexOrder::append(const std::string& storedKey) {
    keys_ += storedKey;
    const auto record = static_cast<std::uint32_t>(order_.size() + 1);
    const auto place = std::upper_bound(order_.begin(), order_.end(), record,
                                        [this](std::uint32_t a, std::uint32_t b) { return before(a, b); });
    const auto position = static_cast<std::size_t>(place - order_.begin());
    order_.insert(place, record);
    position_.push_back(0);
    renumberFrom(position);
}

bool IndexOrder::change(std::uint32_t record, const std::string& storedKey) {
    char* key = keys_.data() + (record - 1) * length();
    if (std::memcmp(key, storedKey.data(), length()) == 0) return false;
    const std::size_t old = positionOf(record);
    order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(old));
    std::memcpy(key, storedKey.data(), length());
    const auto place = std::lower_bound(order_.begin(), order_.end(), record,
                                        [this](std::uint32_t a, std::uint32_t b) { return before(a, b); });
    const auto position = static_cast<std::size_t>(place - order_.begin());
    order_.insert(place, record);
    renumberFrom(std::min(old, position));
    return true;
}

std::string IndexOrder::fileBytes(std::uint16_t updateCounter) const {
    std::vector<ntx::Entry> entries;
    entries.reserve(order_.size());
    for (const std::uint32_t record : order_) entries.push_back({std::string(keyOf(record), length()), record});
    return ntx::build(expression_, shape_, entries, updateCounter);
}

int IndexOrder::writeFile() {
    if (released_) return 0;
    const auto counter = static_cast<std::uint16_t>(updateCounter_ + 1);  // wraps as the two bytes do
    const std::string bytes = fileBytes(counter);
    std::optional<mode_t> mode;
    struct stat status {};
    if (file_) {
        if (::fstat(file_.get(), &status) != 0) return errno;
        mode = status.st_mode & 07777;
    }
    runtime::Replacement replaced = runtime::replaceFile(fileName_, bytes, mode);
    if (!replaced.file) return replaced.error;
    file_ = std::move(replaced.file);
    updateCounter_ = counter;
    return 0;
}

}  // namespace griv::table
