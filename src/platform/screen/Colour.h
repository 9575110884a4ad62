#pragma once
// Colours in the screen's notation: "gb+/n", "w/n,n/w,r+/n,w+/r".
//
// An attribute is a DOS attribute byte: foreground in the low 4 bits, background
// in the high 4 bits; bit 3 of each is the bright half of the colour.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace griv::screen {

using Attribute = std::uint8_t;

enum DosColour : std::uint8_t {
    Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6, LightGrey = 7,
    DarkGrey = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11, LightRed = 12, LightMagenta = 13,
    Yellow = 14, White = 15,
};

constexpr Attribute attribute(std::uint8_t foreground, std::uint8_t background) {
    return static_cast<Attribute>((background & 0x0F) << 4 | (foreground & 0x0F));
}
constexpr std::uint8_t foregroundOf(Attribute a) { return a & 0x0F; }
constexpr std::uint8_t backgroundOf(Attribute a) { return (a >> 4) & 0x0F; }
// The same colours with foreground and background swapped and both bright halves dropped.
constexpr Attribute swappedPlain(Attribute a) { return attribute(backgroundOf(a) & 7, foregroundOf(a) & 7); }

// One slot ("gr+/g", "W +", "n/w"); nothing when the slot is empty.
std::optional<Attribute> parseColourSlot(std::string_view slot);

enum ColourSlot { Standard = 0, Enhanced = 1, Border = 2, Background = 3, Unselected = 4 };

inline constexpr std::string_view kStartColours = "W/N,N/W,N/N,N/N,N/W";

// The five current colours.
class ColourSet {
public:
    ColourSet() { set(kStartColours); }
    // Empty or missing slots keep their colour; the enhanced slot also sets the
    // unselected one; "" restores the start colours.
    void set(std::string_view colourString);
    Attribute operator[](int slot) const { return slots_[static_cast<size_t>(slot)]; }
    Attribute standard() const { return slots_[Standard]; }
    Attribute enhanced() const { return slots_[Enhanced]; }
    Attribute unselected() const { return slots_[Unselected]; }

private:
    std::array<Attribute, 5> slots_{};
};

// The first slot of a colour string, for one write or box; `fallback` when empty.
Attribute firstSlotOr(std::string_view colourString, Attribute fallback);

}  // namespace griv::screen
