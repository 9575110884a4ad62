#pragma once
// A column of the row browser: a heading, a value read from the current record,
// and an optional rule that picks the cell's colours from the colour list.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/table/Value.h"

namespace griv::dialogs {

// Two slots of the browser's colour list, counted from 1.
struct ColourPair {
    int normal = 1;
    int cursor = 2;
    bool operator==(const ColourPair&) const = default;
};

class BrowserColumn {
public:
    using ValueCallback = std::function<table::Value()>;
    // Evaluated with the row's record current; its first two entries, where each
    // names a slot of the colour list, replace the normal and the cursor slot.
    using ColourRule = std::function<std::vector<int>()>;

    BrowserColumn(std::string heading, ValueCallback value)
        : heading_(std::move(heading)), value_(std::move(value)) {}

    void setColourRule(ColourRule rule) { colourRule_ = std::move(rule); }

    const std::string& heading() const { return heading_; }
    table::Value value() const { return value_(); }
    bool hasColourRule() const { return static_cast<bool>(colourRule_); }
    std::vector<int> colours() const { return colourRule_(); }

private:
    std::string heading_;
    ValueCallback value_;
    ColourRule colourRule_;
};

}  // namespace griv::dialogs
