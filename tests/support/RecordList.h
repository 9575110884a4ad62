#pragma once
// An in-memory record source for the row browser's tests and benchmarks: a list
// of records, an optional filter, and the phantom record past the end, stepping
// the way the table engine's navigation does.

#include <functional>
#include <vector>

#include "platform/dialogs/RecordSource.h"

namespace griv::testing {

template <class Record>
class RecordList final : public dialogs::RecordSource {
public:
    std::vector<Record> records;
    std::function<bool(const Record&)> filter;  // none: every record is in the view
    Record phantom{};
    long skips = 0;  // calls of skip, for the tests of what the browser reads

    RecordList() = default;
    explicit RecordList(std::vector<Record> list) : records(std::move(list)) {}

    void goTop() override { position_ = nextFrom(0); }
    void goBottom() override {
        const int last = previousFrom(size() - 1);
        position_ = last < 0 ? size() : last;
    }
    int skip(int count) override {
        ++skips;
        int moved = 0;
        for (; moved < count; ++moved) {
            if (position_ >= size()) break;
            const int next = nextFrom(position_ + 1);
            if (next >= size()) break;  // the end: stay on the last record
            position_ = next;
        }
        for (; moved > count; --moved) {
            const int previous = previousFrom(position_ - 1);
            if (previous < 0) break;  // the beginning: stay on the first record
            position_ = previous;
        }
        return moved;
    }
    bool eof() const override { return position_ >= size(); }
    int recordNumber() const override { return position_ + 1; }

    const Record& current() const { return eof() ? phantom : records[static_cast<size_t>(position_)]; }
    Record* currentRecord() { return eof() ? nullptr : &records[static_cast<size_t>(position_)]; }
    int position() const { return position_; }  // index in `records`; size() on the phantom record
    void setPosition(int index) { position_ = index; }

private:
    int size() const { return static_cast<int>(records.size()); }
    bool passes(int i) const { return !filter || filter(records[static_cast<size_t>(i)]); }
    int nextFrom(int i) const {
        while (i < size() && !passes(i)) ++i;
        return i;
    }
    int previousFrom(int i) const {
        while (i >= 0 && !passes(i)) --i;
        return i;
    }

    int position_ = 0;
};

}  // namespace griv::testing
