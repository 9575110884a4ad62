#pragma once
// The NTX index file: 1,024-byte blocks, a header, then pages of items (child
// page offset, record number, key), written bottom up from keys already sorted.
//
// Every multi-byte number is little-endian; every page reference is a byte offset
// from the start of the file, a multiple of 1,024.
//
// Header, block 0:
//   offset size  content
//        0    2  flags: 0x0006 (no condition)
//        2    2  update counter, one more at every header write
//        4    4  offset of the root page
//        8    4  offset of the first free page, 0 when none
//       12    2  item size: key length + 8
//       14    2  key length
//       16    2  key decimals (0 for text keys)
//       18    2  maximum keys per page
//       20    2  half of the maximum keys per page
//       22  256  expression text, filled with 0x00
//      278    1  unique flag: 0
//      280    1  descending flag: 0
//      282  256  condition text: all 0x00
//      538   12  tag name: all 0x00
//      550    1  custom flag: 0
//  (every other byte up to 1,024 is 0)
//
// Page, one block:
//   offset              size                    content
//        0              2                       number of keys n
//        2              2 x (maximum + 1)       offset list: entry i = offset in the page of item i
//   2 x maximum + 4     (maximum + 1) x item    the item slots
// Item: 4 bytes child page offset (0 in a leaf), 4 bytes record number, the key.
// Items 0 to n - 1 ascend; in a branch page the child of item i leads to the keys
// before key i, and item n holds only the child leading to the keys after key n - 1.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/table/IndexKeys.h"

namespace griv::table::ntx {

namespace layout {
inline constexpr size_t kBlockSize = 1024;

inline constexpr size_t kFlags = 0;
inline constexpr size_t kUpdateCounter = 2;
inline constexpr size_t kRootOffset = 4;
inline constexpr size_t kFirstFreeOffset = 8;
inline constexpr size_t kItemSize = 12;
inline constexpr size_t kKeyLength = 14;
inline constexpr size_t kKeyDecimals = 16;
inline constexpr size_t kMaximumKeys = 18;
inline constexpr size_t kHalfKeys = 20;
inline constexpr size_t kExpression = 22;
inline constexpr size_t kExpressionSize = 256;
inline constexpr size_t kUniqueFlag = 278;
inline constexpr size_t kDescendingFlag = 280;
inline constexpr size_t kCondition = 282;
inline constexpr size_t kConditionSize = 256;
inline constexpr size_t kTagName = 538;
inline constexpr size_t kTagNameSize = 12;
inline constexpr size_t kCustomFlag = 550;

inline constexpr std::uint16_t kFlagsWithoutCondition = 0x0006;

inline constexpr size_t kPageKeyCount = 0;
inline constexpr size_t kPageOffsetList = 2;
inline constexpr size_t kItemChild = 0;   // within an item
inline constexpr size_t kItemRecord = 4;
inline constexpr size_t kItemKey = 8;
inline constexpr size_t kItemOverhead = 8;  // item size = key length + 8

// Where item slot i lies in a freshly written page.
inline constexpr size_t freshItemOffset(size_t maximumKeys, size_t itemSize, size_t i) {
    return 2 * maximumKeys + 4 + i * itemSize;
}
}  // namespace layout

struct Entry {
    std::string key;       // stored key bytes, exactly the key length
    std::uint32_t record;  // record number, from 1

    bool operator==(const Entry&) const = default;
};

// Maximum keys per page for a key length (76 for 3, 52 for 9, 32 for 20): with
// q = 1022 / (length + 10), q - 1 when q is odd or q - 1 is below 3, else q - 2.
int maximumKeysPerPage(int keyLength);

// The update counter of a new file, whose first header write is the build's own.
inline constexpr std::uint16_t kFirstUpdateCounter = 1;

// The whole file's bytes for entries already in index order, with the given update
// counter in the header (a rewrite of an open index counts one more than the write
// before it). The shape's length is
// cut to 256; a key of another length is cut or filled with blanks to it; an
// expression text longer than 255 bytes is cut so that a 0x00 always ends it.
// Every leaf lies at the same depth and every page but a lone root holds at least
// one key; an empty index is a root leaf with no key.
std::string build(const std::string& expressionText, const KeyShape& shape, const std::vector<Entry>& sorted,
                  std::uint16_t updateCounter = kFirstUpdateCounter);

// Reading an index back (tests and checks): header fields and an in-order walk.
struct Header {
    std::uint16_t flags = 0, updateCounter = 0;
    std::uint32_t root = 0, firstFree = 0;
    std::uint16_t itemSize = 0, keyLength = 0, keyDecimals = 0, maximumKeys = 0, halfKeys = 0;
    std::string expression;  // up to the first 0x00
};
struct Walk {
    Header header;
    std::vector<Entry> entries;  // in tree order, as far as the walk got
    std::string problem;         // empty when the tree is sound; else the first fault found
};
// Any bytes are safe to read: every offset and count is checked before it is used.
// Faults named: a file shorter than the header or not a whole number of blocks, header
// fields that disagree (item size, maximum or half for the key length), a page offset
// outside the file or off a block boundary, a page reached twice, a key count above
// the maximum, an item slot outside its page, a page mixing leaf and branch items,
// leaves at different depths, an empty page below the root, keys out of order.
Walk read(const std::string& fileBytes);

}  // namespace griv::table::ntx
