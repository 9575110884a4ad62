#pragma once
// Whether a message box's text stands on a screen: every line the box breaks it
// into, each somewhere on some row.

#include <string>

#include "platform/dialogs/MessageBox.h"
#include "platform/screen/Screen.h"

namespace griv::testing {

inline bool showsMessage(const screen::Screen& shown, const std::string& text) {
    for (const std::string& line : dialogs::messageLines(text)) {
        bool found = false;
        for (int r = 0; r < screen::kRows && !found; ++r) found = shown.rowText(r).find(line) != std::string::npos;
        if (!found) return false;
    }
    return true;
}

}  // namespace griv::testing
