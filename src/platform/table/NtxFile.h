#pragma once
// The NTX index file: 1,024-byte blocks, a header, then pages of items (child
// page offset, record number, key), written bottom up from keys already sorted.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/table/IndexKeys.h"

namespace griv::table::ntx {

struct Entry {
    std::string key;       // stored key bytes, exactly the key length
    std::uint32_t record;  // record number, from 1
};

// Maximum keys per page for a key length (76 for 3, 52 for 9, 32 for 20).
int maximumKeysPerPage(int keyLength);

// The whole file's bytes for entries already in index order.
std::string build(const std::string& expressionText, const KeyShape& shape, const std::vector<Entry>& sorted);

// Reading an index back (tests and checks): header fields and an in-order walk.
struct Header {
    std::uint16_t flags = 0, updateCounter = 0;
    std::uint32_t root = 0, firstFree = 0;
    std::uint16_t itemSize = 0, keyLength = 0, keyDecimals = 0, maximumKeys = 0, halfKeys = 0;
    std::string expression;
};
struct Walk {
    Header header;
    std::vector<Entry> entries;  // in tree order
    std::string problem;         // empty when the tree is sound (every page within limits)
};
Walk read(const std::string& fileBytes);

}  // namespace griv::table::ntx
