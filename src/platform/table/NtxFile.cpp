/*
 * Turns entries already in key order into the bytes of an NTX index file, and reads such bytes
 * back into a header and an in-order list of entries. build writes the header block, lets
 * TreeWriter append one block per page bottom up, then patches the root's offset into the header.
 * read checks the header's fields against each other and against maximumKeysPerPage, and only when
 * they agree lets TreeReader walk the tree, recording the first fault and keeping the entries
 * gathered before it.
 */
#include "platform/table/NtxFile.h"

#include <algorithm>
#include <string_view>

#include "platform/runtime/Text.h"
#include "platform/table/FileBytes.h"

namespace griv::table::ntx {
namespace {

using namespace layout;

int clampedKeyLength(int keyLength) { return std::clamp(keyLength, 0, kMaximumKeyLength); }

// Writes the pages of a tree over sorted entries. Every leaf lies at the same
// depth; a subtree of height h gets its entries spread evenly over the fewest
// children that can hold them, so no page below the root is ever empty. Pages go
// to the file in post-order: children before their parent, the root last.
class TreeWriter {
public:
    TreeWriter(std::string& file, size_t keyLength, size_t maximumKeys, const std::vector<Entry>& entries)
        : file_(file), keyLength_(keyLength), itemSize_(keyLength + kItemOverhead), maximumKeys_(maximumKeys),
          entries_(entries) {
        // capacity_[h]: the most keys a tree of height h holds.
        capacity_.push_back(0);
        // A tree of height h is a root of up to maximumKeys keys with one more child of height h -
        // 1 than keys; with 52 keys per page, heights 1 and 2 hold 52 and 52 + 53 x 52 = 2,808
        // keys. With no entries the list stays {0}, and writeRoot still writes one empty root
        // leaf.
        while (capacity_.back() < entries.size()) {
            capacity_.push_back(maximumKeys_ + (maximumKeys_ + 1) * capacity_.back());
        }
    }

    std::uint32_t writeRoot() {
        const size_t height = std::max<size_t>(capacity_.size() - 1, 1);
        return writeSubtree(0, entries_.size(), height);
    }

private:
    std::uint32_t writeSubtree(size_t first, size_t count, size_t height) {
        // A leaf is its keys plus the closing item with no entry; items_ can be shared because
        // each leaf's writePage finishes before another page starts, while a branch keeps its own
        // vector since its recursive calls overwrite items_.
        if (height == 1) {
            items_.clear();
            for (size_t i = 0; i < count; ++i) items_.push_back({0, &entries_[first + i]});
            items_.push_back({0, nullptr});
            return writePage(items_);
        }
        const size_t below = capacity_[height - 1];
        // With c children there are c - 1 separators and room for c x below keys, so c(below + 1)
        // - 1 must reach count. For below 52 and count 100: 2 children, 99 keys between them,
        // sizes 50 and 49, with entry first + 50 as separator.
        const size_t children = (count + 1 + below) / (below + 1);  // ceil((count + 1) / (below + 1))
        const size_t inChildren = count - (children - 1);
        const size_t base = inChildren / children;
        const size_t extra = inChildren % children;
        std::vector<Item> branch;
        branch.reserve(children);
        size_t next = first;
        for (size_t i = 0; i < children; ++i) {
            const size_t size = base + (i < extra ? 1 : 0);
            const std::uint32_t child = writeSubtree(next, size, height - 1);
            next += size;
            // The entry after each child's range goes up into this page as its separator; the last
            // child has none, so its item carries only the child.
            const Entry* separator = i + 1 < children ? &entries_[next++] : nullptr;
            branch.push_back({child, separator});
        }
        return writePage(branch);
    }

    struct Item {
        std::uint32_t child;
        const Entry* entry;  // null for the last item, which holds only the child
    };

    std::uint32_t writePage(const std::vector<Item>& items) {
        const size_t page = file_.size();
        // Each page is a new zeroed block at the file's end, so its offset is the size before it;
        // children are written before the parent that needs their offsets.
        file_.resize(page + kBlockSize, '\0');
        writeUint16(file_, page + kPageKeyCount, static_cast<std::uint16_t>(items.size() - 1));
        for (size_t i = 0; i <= maximumKeys_; ++i) {
            writeUint16(file_, page + kPageOffsetList + 2 * i,
                        static_cast<std::uint16_t>(freshItemOffset(maximumKeys_, itemSize_, i)));
        }
        for (size_t i = 0; i < items.size(); ++i) {
            const size_t item = page + freshItemOffset(maximumKeys_, itemSize_, i);
            writeUint32(file_, item + kItemChild, items[i].child);
            if (items[i].entry == nullptr) continue;
            writeUint32(file_, item + kItemRecord, items[i].entry->record);
            const std::string& key = items[i].entry->key;
            // A longer key is cut, a shorter one filled with blanks, so every key takes exactly
            // keyLength bytes.
            const size_t copied = std::min(key.size(), keyLength_);
            std::copy_n(key.data(), copied, file_.begin() + static_cast<std::ptrdiff_t>(item + kItemKey));
            std::fill_n(file_.begin() + static_cast<std::ptrdiff_t>(item + kItemKey + copied), keyLength_ - copied, ' ');
        }
        return static_cast<std::uint32_t>(page);
    }

    std::string& file_;
    size_t keyLength_, itemSize_, maximumKeys_;
    const std::vector<Entry>& entries_;
    std::vector<size_t> capacity_;
    std::vector<Item> items_;  // reused for the leaves
};

}  // namespace

int maximumKeysPerPage(int keyLength) {
    // A page needs 2 bytes for the count plus, per slot, 2 bytes of offset and length + 8 of item,
    // so q counts the slots that fit and q - 1 the keys. Taking q - 2 for an even q keeps the
    // maximum even, except q = 2, which gives 1; length 10 gives q = 51 and 50 keys.
    const int q = 1022 / (clampedKeyLength(keyLength) + 10);
    if (q % 2 == 1 || q - 1 < 3) return q - 1;
    return q - 2;
}

std::string build(const std::string& expressionText, const KeyShape& shape, const std::vector<Entry>& sorted,
                  std::uint16_t updateCounter) {
    const int keyLength = clampedKeyLength(shape.length);
    const int maximumKeys = maximumKeysPerPage(keyLength);
    const size_t keyLengthBytes = static_cast<size_t>(keyLength);
    const size_t maximumKeysCount = static_cast<size_t>(maximumKeys);

    std::string file;
    // Header plus the pages of a tree whose pages are at least half full, as a first guess.
    file.reserve(kBlockSize * (2 + 2 * sorted.size() / std::max<size_t>(maximumKeysCount, 1) + 8));
    file.resize(kBlockSize, '\0');
    writeUint16(file, kFlags, kFlagsWithoutCondition);
    writeUint16(file, kUpdateCounter, updateCounter);
    writeUint32(file, kFirstFreeOffset, 0);
    writeUint16(file, kItemSize, static_cast<std::uint16_t>(keyLengthBytes + kItemOverhead));
    writeUint16(file, kKeyLength, static_cast<std::uint16_t>(keyLength));
    writeUint16(file, kKeyDecimals, static_cast<std::uint16_t>(shape.numeric ? std::max(shape.decimals, 0) : 0));
    writeUint16(file, kMaximumKeys, static_cast<std::uint16_t>(maximumKeys));
    writeUint16(file, kHalfKeys, static_cast<std::uint16_t>(maximumKeys / 2));
    // The block is zeroed and at most 255 bytes are copied, so a 0x00 always follows the text;
    // read stops there.
    const size_t expressionBytes = std::min(expressionText.size(), kExpressionSize - 1);
    std::copy_n(expressionText.data(), expressionBytes, file.begin() + static_cast<std::ptrdiff_t>(kExpression));
    // The unique, descending and custom flags, the condition and the tag name stay 0.

    TreeWriter writer(file, keyLengthBytes, maximumKeysCount, sorted);
    // Only now is the root's offset known; writeUint32 writes by offset, so the blocks appended
    // meanwhile leave the header's place unchanged.
    writeUint32(file, kRootOffset, writer.writeRoot());
    return file;
}

namespace {

// Reads the tree under the header's page geometry, stopping at the first fault.
class TreeReader {
public:
    TreeReader(std::string_view file, Walk& walk)
        : file_(file), walk_(walk), visited_(file.size() / kBlockSize, false),
          keyLength_(walk.header.keyLength), itemSize_(walk.header.itemSize),
          maximumKeys_(walk.header.maximumKeys) {}

    void readFrom(std::uint32_t root) { readPage(root, 0); }

private:
    // Deeper than any tree of 2^32 records with two children per branch page.
    static constexpr size_t kDeepestLevel = 40;

    // Returns false so each check records its fault and stops the walk in one statement; every
    // caller returns at once, so only the first fault is kept.
    bool fault(std::string text) {
        walk_.problem = std::move(text);
        return false;
    }

    bool readPage(std::uint32_t offset, size_t depth) {
        const std::string at = " (page at " + std::to_string(offset) + ")";
        // read guarantees at least one block, so the subtraction cannot wrap; offset 0 is the
        // header, never a page.
        if (offset == 0 || offset % kBlockSize != 0 || offset > file_.size() - kBlockSize) {
            return fault("page offset outside the file or off a block boundary" + at);
        }
        if (depth > kDeepestLevel) return fault("tree deeper than any index can be" + at);
        // The visited flags also end any cycle of child offsets.
        if (visited_[offset / kBlockSize]) return fault("page reached twice" + at);
        visited_[offset / kBlockSize] = true;

        const std::string_view page = file_.substr(offset, kBlockSize);
        const size_t count = readUint16(page, kPageKeyCount);
        if (count > maximumKeys_) return fault("more keys than a page may hold" + at);
        std::vector<size_t> items(count + 1);
        for (size_t i = 0; i <= count; ++i) {
            const size_t item = readUint16(page, kPageOffsetList + 2 * i);
            // Items may lie anywhere from the end of the offset list to the last whole item in the
            // page, not only in fresh order; this bound keeps takeEntry's key read inside the
            // page.
            if (item < freshItemOffset(maximumKeys_, itemSize_, 0) || item + itemSize_ > kBlockSize) {
                return fault("item slot outside its page" + at);
            }
            items[i] = item;
        }
        const bool branch = readUint32(page, items[0] + kItemChild) != 0;
        for (size_t i = 0; i <= count; ++i) {
            if ((readUint32(page, items[i] + kItemChild) != 0) != branch) return fault("page mixes leaf and branch items" + at);
        }
        // Only a root leaf may be empty: the index with no keys.
        if (count == 0 && (depth > 0 || branch)) return fault("page without keys below the root" + at);

        if (!branch) {
            if (leafDepth_ == kNoLeafYet) leafDepth_ = depth;
            if (depth != leafDepth_) return fault("leaves at different depths" + at);
        }
        // In order: child i, then key i, and after the last key only the closing item's child.
        for (size_t i = 0; i <= count; ++i) {
            if (branch && !readPage(readUint32(page, items[i] + kItemChild), depth + 1)) return false;
            if (i < count && !takeEntry(page, items[i], at)) return false;
        }
        return true;
    }

    bool takeEntry(std::string_view page, size_t item, const std::string& at) {
        Entry entry{std::string(page.substr(item + kItemKey, keyLength_)), readUint32(page, item + kItemRecord)};
        // Equal neighbouring keys pass; only a decrease is a fault.
        if (!walk_.entries.empty() && entry.key < walk_.entries.back().key) return fault("keys out of order" + at);
        walk_.entries.push_back(std::move(entry));
        return true;
    }

    static constexpr size_t kNoLeafYet = static_cast<size_t>(-1);

    std::string_view file_;
    Walk& walk_;
    std::vector<bool> visited_;
    size_t keyLength_, itemSize_, maximumKeys_;
    size_t leafDepth_ = kNoLeafYet;
};

}  // namespace

Walk read(const std::string& fileBytes) {
    Walk walk;
    const std::string_view file(fileBytes);
    if (file.size() < kBlockSize) {
        walk.problem = "file shorter than its header";
        return walk;
    }
    Header& header = walk.header;
    // Header fields are copied before any check, so a Walk with a problem still shows what the
    // header said.
    header.flags = readUint16(file, kFlags);
    header.updateCounter = readUint16(file, kUpdateCounter);
    header.root = readUint32(file, kRootOffset);
    header.firstFree = readUint32(file, kFirstFreeOffset);
    header.itemSize = readUint16(file, kItemSize);
    header.keyLength = readUint16(file, kKeyLength);
    header.keyDecimals = readUint16(file, kKeyDecimals);
    header.maximumKeys = readUint16(file, kMaximumKeys);
    header.halfKeys = readUint16(file, kHalfKeys);
    const std::string_view expression = file.substr(kExpression, kExpressionSize);
    header.expression = std::string(expression.substr(0, expression.find('\0')));

    // The first disagreement is the only one named, and the tree is walked only when every check
    // passes.
    if (file.size() % kBlockSize != 0) {
        walk.problem = "file is not a whole number of blocks";
    } else if (header.keyLength > kMaximumKeyLength) {
        walk.problem = "key length above 256";
    } else if (header.itemSize != header.keyLength + kItemOverhead) {
        walk.problem = "item size does not match the key length";
    } else if (header.maximumKeys != maximumKeysPerPage(header.keyLength)) {
        walk.problem = "maximum keys per page does not match the key length";
    } else if (header.halfKeys != header.maximumKeys / 2) {
        walk.problem = "half of the maximum keys is wrong";
    } else {
        TreeReader(file, walk).readFrom(header.root);
    }
    return walk;
}

}  // namespace griv::table::ntx
