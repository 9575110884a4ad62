#pragma once
// Whether a message box stands on a screen with the given lines: the first one on
// some row, each next one on the row below. A test spells the lines out as it
// expects the box to break its text.

#include <string>
#include <vector>

#include "platform/screen/Screen.h"

namespace griv::testing {

inline bool showsMessage(const screen::Screen& shown, const std::vector<std::string>& lines) {
    for (int top = 0; top + static_cast<int>(lines.size()) <= screen::kRows; ++top) {
        bool found = true;
        for (size_t i = 0; i < lines.size() && found; ++i) {
            found = shown.rowText(top + static_cast<int>(i)).find(lines[i]) != std::string::npos;
        }
        if (found) return true;
    }
    return false;
}

}  // namespace griv::testing
