/*
 * Checks the index file writer build() against the reader read(). build() takes a key expression,
 * a KeyShape and entries already sorted. It lays out a 1024-byte header followed by 1024-byte
 * pages whose items are reached through a per-page offset list. read() walks that tree back into a
 * Walk holding the header, the entries in key order and a problem text that stays empty for a
 * sound file. The little-endian helpers read and patch header and page fields at exact offsets, so
 * the tests can check the layout byte by byte and damage a sound file on purpose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <set>

#include "platform/table/NtxFile.h"

namespace griv::table::ntx {
namespace {

using namespace layout;

// Little-endian: bytes 0x34 0x12 give 0x1234. Each byte goes through unsigned char so high bytes
// do not sign-extend.
unsigned u16(const std::string& bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}
unsigned u32(const std::string& bytes, size_t at) { return u16(bytes, at) | (u16(bytes, at + 2) << 16); }
// Stores the low byte first, matching u16; value must fit in 16 bits.
void setU16(std::string& bytes, size_t at, unsigned value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}
void setU32(std::string& bytes, size_t at, unsigned value) {
    setU16(bytes, at, value & 0xFFFF);
    setU16(bytes, at + 2, value >> 16);
}

// Entries with many equal keys, sorted the way an index build sorts them: stably by
// key, so equal keys keep record order.
std::vector<Entry> sortedEntries(size_t count, int keyLength, unsigned seed) {
    // Seeded, so a given count and seed always produce the same entries.
    std::mt19937 generator(seed);
    // About three entries share each key; at least 1 so the modulo below never divides by zero
    // when count is under 3.
    const size_t distinct = std::max<size_t>(count / 3, 1);
    std::vector<Entry> entries;
    for (size_t i = 0; i < count; ++i) {
        std::string key(static_cast<size_t>(keyLength), ' ');
        size_t value = generator() % distinct;
        // Writes the value's decimal digits right-aligned into the blank key, for example 42 at
        // length 3 gives " 42". A value of 0 leaves the key all blanks.
        for (size_t p = key.size(); p-- > 0 && value > 0; value /= 10) key[p] = static_cast<char>('0' + value % 10);
        if (keyLength > 3) key[0] = static_cast<char>(0xC7 + generator() % 3);  // high bytes sort unsigned
        // Records are numbered 1..count in generation order, and the stable sort keeps them
        // ascending among equal keys.
        entries.push_back({key, static_cast<std::uint32_t>(i + 1)});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return entries;
}

// Depth of the leaves below the root, following the first child of every page.
int leafDepth(const std::string& file) {
    int depth = 0;
    // The header holds the root page's file offset.
    size_t page = u32(file, kRootOffset);
    while (true) {
        // The first offset-list entry of the page locates its first item, whose child field is
        // zero only on a leaf.
        const size_t first = u16(file, page + kPageOffsetList);
        const size_t child = u32(file, page + first + kItemChild);
        if (child == 0) return depth;
        page = child;
        ++depth;
    }
}

// Each case is the largest even n with 2 + (n + 1) × (2 + key length + 8) ≤ 1024: a count, n + 1
// offsets and n + 1 items. For key length 9, 52 keys use 1009 bytes and 53 would need 1028. For
// key length 3, 77 would fit, but it is odd, so 76.
TEST(NtxFile, MaximumKeysPerPage) {
    const struct {
        int keyLength, maximum;
    } cases[] = {{3, 76}, {9, 52}, {20, 32}, {0, 100}, {1, 90}, {10, 50}, {256, 2}, {200, 2}, {100, 8}};
    for (const auto& c : cases) EXPECT_EQ(maximumKeysPerPage(c.keyLength), c.maximum) << c.keyLength;
    // Every key length an index can have gives pages that fit a block and split in two halves.
    for (int length = 0; length <= 256; ++length) {
        const size_t maximum = static_cast<size_t>(maximumKeysPerPage(length));
        const size_t itemSize = static_cast<size_t>(length) + kItemOverhead;
        EXPECT_GE(maximum, 2u) << length;
        EXPECT_LE(freshItemOffset(maximum, itemSize, maximum + 1), kBlockSize) << length;
    }
}

// Header fields at fixed offsets: 0x0006 at 0, 1 at 2, the root offset at 4 (block-aligned, past
// the header), 0 at 8, then item size (9 + 8 = 17), key length, decimals, maximum keys (52), half
// of it (26), and the expression text from byte 22.
TEST(NtxFile, HeaderHoldsEveryField) {
    const std::string expression = "Str( field->turno ) + Descend( Str( field->totpunti ) )";
    const std::string file = build(expression, KeyShape{false, 9, 0}, sortedEntries(100, 9, 1));
    ASSERT_EQ(file.size() % kBlockSize, 0u);
    EXPECT_EQ(u16(file, 0), 0x0006u);
    EXPECT_EQ(u16(file, 2), 1u);
    EXPECT_EQ(u32(file, 4) % 1024, 0u);
    EXPECT_GE(u32(file, 4), 1024u);
    EXPECT_EQ(u32(file, 8), 0u);
    EXPECT_EQ(u16(file, 12), 17u);
    EXPECT_EQ(u16(file, 14), 9u);
    EXPECT_EQ(u16(file, 16), 0u);
    EXPECT_EQ(u16(file, 18), 52u);
    EXPECT_EQ(u16(file, 20), 26u);
    EXPECT_EQ(file.substr(22, expression.size()), expression);
    // The rest of the header block stays zero.
    for (size_t i = 22 + expression.size(); i < 1024; ++i) ASSERT_EQ(file[i], '\0') << i;

    const std::string numeric = build("field->turno", KeyShape{true, 6, 2}, {});
    EXPECT_EQ(u16(numeric, 12), 14u);
    EXPECT_EQ(u16(numeric, 14), 6u);
    EXPECT_EQ(u16(numeric, 16), 2u);
    EXPECT_EQ(u16(build("x", KeyShape{false, 6, 2}, {}), 16), 0u);  // text keys have no decimals
}

// A 300-character expression is cut to 255 bytes, so the zero at byte 22 + 255 always fits and
// read() returns the cut text.
TEST(NtxFile, ExpressionTextAlwaysEndsWithAZeroByte) {
    const std::string file = build(std::string(300, 'x'), KeyShape{false, 3, 0}, {});
    EXPECT_EQ(file.substr(22, 255), std::string(255, 'x'));
    EXPECT_EQ(file[22 + 255], '\0');
    EXPECT_EQ(read(file).header.expression, std::string(255, 'x'));
}

// With no entries the file is the header plus one root leaf. Its offset list is still filled for
// all 77 slots, 156 + i × 11 for key length 3: 2 + 2 × 77 = 156 is where items start. The item
// area stays zero.
TEST(NtxFile, EmptyIndexIsARootLeafWithoutKeys) {
    const std::string file = build("field->turno", KeyShape{true, 3, 0}, {});
    ASSERT_EQ(file.size(), 2048u);
    EXPECT_EQ(u32(file, 4), 1024u);
    EXPECT_EQ(u16(file, 1024), 0u);
    for (size_t i = 0; i <= 76; ++i) EXPECT_EQ(u16(file, 1024 + 2 + 2 * i), 156 + i * 11) << i;
    EXPECT_EQ(file.substr(1024 + 156), std::string(1024 - 156, '\0'));
    const Walk walk = read(file);
    EXPECT_EQ(walk.problem, "");
    EXPECT_TRUE(walk.entries.empty());
    EXPECT_EQ(walk.header.expression, "field->turno");
}

// A leaf item holds a zero child at +0, the record number at +4 and the key at +8. The second
// slot, 167, is 156 plus one 11-byte item.
TEST(NtxFile, LeafItemsHoldChildZeroRecordAndKey) {
    const std::string file = build("field->nominativo", KeyShape{false, 3, 0}, {{"abc", 7}, {"abd", 2}});
    ASSERT_EQ(file.size(), 2048u);
    const size_t page = 1024;
    EXPECT_EQ(u16(file, page), 2u);
    const size_t first = u16(file, page + 2), second = u16(file, page + 4);
    EXPECT_EQ(first, 156u);
    EXPECT_EQ(second, 167u);
    EXPECT_EQ(u32(file, page + first), 0u);
    EXPECT_EQ(u32(file, page + first + 4), 7u);
    EXPECT_EQ(file.substr(page + first + 8, 3), "abc");
    EXPECT_EQ(u32(file, page + second + 4), 2u);
    EXPECT_EQ(file.substr(page + second + 8, 3), "abd");
}

// With key length 4, "ab" is filled with blanks and "abcdef" is cut to "abcd".
TEST(NtxFile, KeysOfAnotherLengthAreCutOrFilled) {
    const Walk walk = read(build("k", KeyShape{false, 4, 0}, {{"ab", 1}, {"abcdef", 2}}));
    ASSERT_EQ(walk.problem, "");
    ASSERT_EQ(walk.entries.size(), 2u);
    EXPECT_EQ(walk.entries[0].key, "ab  ");
    EXPECT_EQ(walk.entries[1].key, "abcd");
}

// 33 keys of length 20 exceed the 32 a page takes, so the root becomes a branch over leaves. A
// branch with count keys has one more item after them that holds only the child pointer, with a
// zero record and a zeroed key.
TEST(NtxFile, BranchItemAfterTheLastKeyHoldsOnlyTheChild) {
    const std::string file = build("k", KeyShape{false, 20, 0}, sortedEntries(33, 20, 2));
    const size_t root = u32(file, 4);
    const size_t count = u16(file, root);
    ASSERT_GE(count, 1u);
    const size_t last = u16(file, root + 2 + 2 * count);
    EXPECT_NE(u32(file, root + last), 0u);
    EXPECT_EQ(u32(file, root + last + 4), 0u);
    EXPECT_EQ(file.substr(root + last + 8, 20), std::string(20, '\0'));
    EXPECT_EQ(leafDepth(file), 1);
}

struct TreeCase {
    int keyLength;
    size_t count;
    int depth;  // of the leaves below the root
};

// Parameterised over TreeCase; the instances are listed below.
class NtxTree : public ::testing::TestWithParam<TreeCase> {};

std::string caseName(const TreeCase& c) {
    return "length" + std::to_string(c.keyLength) + "_" + std::to_string(c.count) + "keys";
}
std::string treeCaseName(const ::testing::TestParamInfo<TreeCase>& param) { return caseName(param.param); }
// A failing case prints its name.
void PrintTo(const TreeCase& c, std::ostream* out) { *out << caseName(c); }

// The walk must give back exactly the built entries, ordered by key and then by record, with each
// record number from 1 to count once.
TEST_P(NtxTree, WalkGivesEveryRecordOnceInKeyOrder) {
    const TreeCase c = GetParam();
    const std::vector<Entry> entries = sortedEntries(c.count, c.keyLength, static_cast<unsigned>(c.count));
    const std::string file = build("k", KeyShape{false, c.keyLength, 0}, entries);
    const Walk walk = read(file);
    ASSERT_EQ(walk.problem, "");
    EXPECT_EQ(walk.header.keyLength, c.keyLength);
    EXPECT_EQ(walk.header.maximumKeys, maximumKeysPerPage(c.keyLength));
    ASSERT_EQ(walk.entries.size(), c.count);
    EXPECT_TRUE(walk.entries == entries);
    std::set<std::uint32_t> records;
    for (size_t i = 0; i < walk.entries.size(); ++i) {
        records.insert(walk.entries[i].record);
        if (i == 0) continue;
        const Entry& before = walk.entries[i - 1];
        const Entry& entry = walk.entries[i];
        ASSERT_TRUE(before.key < entry.key || (before.key == entry.key && before.record < entry.record)) << i;
    }
    EXPECT_EQ(records.size(), c.count);
    if (c.count > 0) {
        EXPECT_EQ(*records.begin(), 1u);
        EXPECT_EQ(*records.rbegin(), c.count);
    }
    EXPECT_EQ(leafDepth(file), c.depth);
    // Pages are kept well filled: no more than twice the pages a packed tree needs, plus the header.
    const size_t maximum = static_cast<size_t>(maximumKeysPerPage(c.keyLength));
    // A packed tree needs about count / maximum pages. Allowing twice that, plus the header, lets
    // leaves be half full after splits.
    EXPECT_LE(file.size() / kBlockSize, 2 * (c.count / maximum + 1) + 2);
}

// The depth limits follow from the page capacity m: one leaf takes m keys, and two levels hold m
// leaves' worth plus m separators, m × (m + 1). For key length 3: 76 × 77 = 5852 + 76 = 5928 stays
// depth 1, 5929 needs depth 2. For length 20: 32 × 33 + 32 = 1088.
INSTANTIATE_TEST_SUITE_P(
    KeyLengthsAndCounts, NtxTree,
    ::testing::Values(TreeCase{3, 0, 0}, TreeCase{3, 1, 0}, TreeCase{3, 31, 0}, TreeCase{3, 32, 0},
                      TreeCase{3, 33, 0}, TreeCase{3, 76, 0}, TreeCase{3, 77, 1}, TreeCase{3, 1000, 1},
                      TreeCase{3, 5928, 1}, TreeCase{3, 5929, 2}, TreeCase{3, 6000, 2}, TreeCase{9, 0, 0},
                      TreeCase{9, 1, 0}, TreeCase{9, 31, 0}, TreeCase{9, 32, 0}, TreeCase{9, 33, 0},
                      TreeCase{9, 52, 0}, TreeCase{9, 53, 1}, TreeCase{9, 1000, 1}, TreeCase{9, 5000, 2},
                      TreeCase{9, 28000, 2}, TreeCase{20, 0, 0}, TreeCase{20, 1, 0}, TreeCase{20, 31, 0},
                      TreeCase{20, 32, 0}, TreeCase{20, 33, 1}, TreeCase{20, 1000, 1}, TreeCase{20, 1088, 1},
                      TreeCase{20, 1089, 2}, TreeCase{20, 5000, 2}),
    treeCaseName);

// A sound file of three levels to damage in the fault tests below.
std::string soundFile() { return build("k", KeyShape{false, 20, 0}, sortedEntries(2000, 20, 3)); }

// Each case damages a copy of a sound file and expects read() to name that fault in its problem
// text.
TEST(NtxFileRead, NamesEveryFault) {
    const std::string sound = soundFile();
    ASSERT_EQ(read(sound).problem, "");
    // 2000 keys of length 20 exceed the 1088 two levels hold, so the root's first child is a
    // branch and that child's first child is a leaf.
    const size_t root = u32(sound, kRootOffset);
    const size_t firstChild = u32(sound, root + u16(sound, root + kPageOffsetList));
    const size_t leaf = u32(sound, firstChild + u16(sound, firstChild + kPageOffsetList));
    // The values are wrong on purpose: item size 27 and maximum 33 disagree with key length 20 (28
    // and 32), and half 15 is not 16. Offset 0xFFFFFC00 is block-aligned but past the end. Slot
    // 1020 leaves no room for an item, and slot 10 lands inside the offset list. The page-link
    // cases point a child back at the root, give a leaf item a child, or hang a leaf directly
    // under the root. A first key byte of 0xFF sorts above the keys after it.
    const struct {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* problem;
    } cases[] = {
        {"short", [](std::string& f) { f.resize(1000); }, "shorter than its header"},
        {"ragged", [](std::string& f) { f.push_back('\0'); }, "whole number of blocks"},
        {"key length", [](std::string& f) { setU16(f, kKeyLength, 300); }, "key length"},
        {"item size", [](std::string& f) { setU16(f, kItemSize, 27); }, "item size"},
        {"maximum", [](std::string& f) { setU16(f, kMaximumKeys, 33); }, "maximum keys"},
        {"half", [](std::string& f) { setU16(f, kHalfKeys, 15); }, "half"},
        {"root zero", [](std::string& f) { setU32(f, kRootOffset, 0); }, "outside the file"},
        {"root off block", [](std::string& f) { setU32(f, kRootOffset, 1500); }, "outside the file"},
        {"root past end", [](std::string& f) { setU32(f, kRootOffset, 0xFFFFFC00u); }, "outside the file"},
        {"too many keys", [&](std::string& f) { setU16(f, root, 33); }, "more keys"},
        {"slot outside", [&](std::string& f) { setU16(f, root + kPageOffsetList, 1020); }, "item slot"},
        {"slot over list", [&](std::string& f) { setU16(f, root + kPageOffsetList, 10); }, "item slot"},
        {"cycle", [&](std::string& f) { setU32(f, firstChild + u16(f, firstChild + 2), static_cast<unsigned>(root)); },
         "reached twice"},
        {"mixed", [&](std::string& f) { setU32(f, leaf + u16(f, leaf + 2), static_cast<unsigned>(root)); },
         "mixes leaf and branch"},
        {"shallow leaf", [&](std::string& f) { setU32(f, root + u16(f, root + 2), static_cast<unsigned>(leaf)); },
         "different depths"},
        {"empty leaf", [&](std::string& f) { setU16(f, leaf, 0); }, "without keys"},
        {"order", [&](std::string& f) { f[leaf + u16(f, leaf + 2) + kItemKey] = '\xFF'; }, "out of order"},
    };
    // Each case starts from a fresh copy, so faults never combine.
    for (const auto& c : cases) {
        std::string file = sound;
        c.damage(file);
        const Walk walk = read(file);
        EXPECT_NE(walk.problem.find(c.problem), std::string::npos) << c.what << ": " << walk.problem;
    }
}

// Swapping the offset-list entries alone makes "bbb" read first, a fault. Then swapping the three
// key bytes at +8 makes the list order read "aaa" first again. The items themselves stay in place,
// so "aaa" now carries record 2, which shows the reader goes through the list and not the item
// order.
TEST(NtxFileRead, GoesThroughTheOffsetList) {
    // Two keys whose offset-list entries are swapped: the reader goes through the list.
    std::string file = build("k", KeyShape{false, 3, 0}, {{"aaa", 1}, {"bbb", 2}});
    const unsigned first = u16(file, 1024 + 2), second = u16(file, 1024 + 4);
    setU16(file, 1024 + 2, second);
    setU16(file, 1024 + 4, first);
    EXPECT_NE(read(file).problem, "");  // now "bbb" comes before "aaa"
    std::swap(file[1024 + first + 8], file[1024 + second + 8]);
    std::swap(file[1024 + first + 9], file[1024 + second + 9]);
    std::swap(file[1024 + first + 10], file[1024 + second + 10]);
    const Walk walk = read(file);
    ASSERT_EQ(walk.problem, "");
    EXPECT_EQ(walk.entries[0].key, "aaa");
    EXPECT_EQ(walk.entries[0].record, 2u);
}

}  // namespace
}  // namespace griv::table::ntx
