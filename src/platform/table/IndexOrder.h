#pragma once
// The open temporary index of a table, kept in memory as the controlling order:
// every record's stored key, and the record numbers sorted by key, then by record
// number (so equal keys keep record order). The index file mirrors it: the index
// owns that file, open and locked while the index is open, so that another program
// cannot replace it meanwhile. Each write replaces the file whole (a side file
// renamed over it), so a failed one leaves the file as it was; in a directory that
// takes no side file the old file is emptied and written in place, and a failed
// write leaves it cut short.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/FileDescriptor.h"
#include "platform/table/FileProblem.h"
#include "platform/table/IndexKeys.h"
#include "platform/table/NtxFile.h"
#include "platform/table/WorkAreas.h"

namespace griv::table {

class IndexOrder {
public:
    // `file` is the old file of that name, open and locked, or none when there was none.
    IndexOrder(std::string fileName, runtime::FileDescriptor file, std::string expression, KeyFunction key,
               KeyShape shape);
    IndexOrder(const IndexOrder&) = delete;
    IndexOrder& operator=(const IndexOrder&) = delete;

    const std::string& fileName() const { return fileName_; }
    const std::string& expression() const { return expression_; }
    const KeyFunction& key() const { return key_; }
    const KeyShape& shape() const { return shape_; }

    // The stored key of a key value, exactly the key length.
    std::string stored(const Value& key) const {
        std::string bytes = storedKey(key, shape_);
        bytes.resize(length(), ' ');
        return bytes;
    }

    // Takes the keys of records 1 to `count` (the stored keys one after another) and sorts them.
    void assign(std::string keys, std::size_t count);
    // Adds the record after the last one with its key.
    void append(const std::string& storedKey);
    // Gives a record a new key and moves it to its place; false when the key is unchanged.
    bool change(std::uint32_t record, const std::string& storedKey);

    std::size_t size() const { return order_.size(); }
    std::uint32_t recordAt(std::size_t position) const { return order_[position]; }
    std::size_t positionOf(std::uint32_t record) const { return position_[record - 1]; }

    // The bytes of the index file for the present order, with the given update counter.
    std::string fileBytes(std::uint16_t updateCounter) const;

    // Rewrites the whole file for the present order. The problem, if any: Create where
    // no file could take the bytes (no side file, and no old file to write in place),
    // Write where one did and the write failed. Every write that reaches the file
    // counts one more in its header.
    FileProblem writeFile();
    // Lets the file go (another build replaces it); writeFile then writes nothing.
    void releaseFile() {
        file_.close();
        released_ = true;
    }
    bool holdsFile() const { return !released_; }

private:
    bool before(std::uint32_t a, std::uint32_t b) const;
    const char* keyOf(std::uint32_t record) const { return keys_.data() + (record - 1) * length(); }
    std::size_t length() const { return static_cast<std::size_t>(shape_.length); }
    void renumberFrom(std::size_t position);

    std::string fileName_;
    runtime::FileDescriptor file_;  // the file as last written (or found), locked
    bool released_ = false;
    // In the header of the last write that reached the file; the first write counts one more.
    std::uint16_t updateCounter_ = ntx::kFirstUpdateCounter - 1;
    std::string expression_;
    KeyFunction key_;
    KeyShape shape_;
    std::string keys_;                 // record n's stored key at (n - 1) x key length
    std::vector<std::uint32_t> order_;     // record numbers in index order
    std::vector<std::uint32_t> position_;  // record n's place in order_ at n - 1
};

}  // namespace griv::table
