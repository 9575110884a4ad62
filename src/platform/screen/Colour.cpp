/*
 * Parses colour strings. Each comma-separated slot loses its blanks, is split at the slash into
 * foreground and background letters, and gets bright bits from + and *. ColourSet::set walks the
 * slots in order into its five attributes, while firstSlotOr reads only the first slot.
 */
#include "platform/screen/Colour.h"

#include <string>

namespace griv::screen {
namespace {

// Letters combine: b, g and r are bits, w all three, n none.
std::uint8_t parseColourLetters(std::string_view text) {
    std::uint8_t colour = 0;
    // Letters are ORed together, so "gb" is 3 (cyan) and a repeated letter changes nothing.
    for (char c : text) {
        switch (c) {
            case 'b': case 'B': colour |= 1; break;
            case 'g': case 'G': colour |= 2; break;
            case 'r': case 'R': colour |= 4; break;
            case 'w': case 'W': colour |= 7; break;
            default: break;  // "n" is black; "+", "*" and other letters are read elsewhere
        }
    }
    return colour;
}

// Slots may hold blanks and tabs; with them removed, a slot of only blanks counts as empty.
std::string withoutBlanks(std::string_view text) {
    std::string result;
    for (char c : text) {
        if (c != ' ' && c != '\t') result += c;
    }
    return result;
}

}  // namespace

std::optional<Attribute> parseColourSlot(std::string_view rawSlot) {
    const std::string slot = withoutBlanks(rawSlot);
    if (slot.empty()) return std::nullopt;
    const auto slash = slot.find('/');
    const std::uint8_t fore = parseColourLetters(std::string_view(slot).substr(0, slash));
    // Without a slash the background is black; "gb+/n" gives fore 3 and back 0, and the plus adds
    // 8, so attribute 0x0B.
    const std::uint8_t back = slash == std::string::npos ? 0 : parseColourLetters(std::string_view(slot).substr(slash + 1));
    // "+" brightens the foreground and "*" the background, wherever in the slot they stand.
    const bool foreBright = slot.find('+') != std::string::npos;
    const bool backBright = slot.find('*') != std::string::npos;
    return attribute(static_cast<std::uint8_t>(fore | (foreBright ? 8 : 0)),
                     static_cast<std::uint8_t>(back | (backBright ? 8 : 0)));
}

void ColourSet::set(std::string_view colourString) {
    // An empty or all-blank string becomes the start colours, which set all five slots again.
    if (withoutBlanks(colourString).empty()) colourString = kStartColours;
    size_t slotIndex = 0;
    size_t start = 0;
    while (slotIndex < slots_.size()) {
        const auto comma = colourString.find(',', start);
        const std::string_view slot = colourString.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        // An empty slot between commas leaves that slot's colour as it was; slots after the fifth
        // are never read.
        if (const auto parsed = parseColourSlot(slot)) {
            slots_[slotIndex] = *parsed;
            // A fifth slot later in the same string still overrides this copy, since it is read
            // after the enhanced one.
            if (slotIndex == Enhanced) slots_[Unselected] = *parsed;
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
        ++slotIndex;
    }
}

Attribute firstSlotOr(std::string_view colourString, Attribute fallback) {
    const auto comma = colourString.find(',');
    // With no comma, substr takes the whole string; an empty first slot gives the fallback.
    return parseColourSlot(colourString.substr(0, comma)).value_or(fallback);
}

}  // namespace griv::screen
