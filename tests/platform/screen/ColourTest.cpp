/*
 * Checks the colour-slot parser and the colour set built from comma-separated slots. Letters in
 * any order and case name a colour, + brightens the foreground and * the background, blanks are
 * ignored, and a slot with no background gets black.
 */
#include <gtest/gtest.h>

#include "platform/screen/Colour.h"

namespace griv::screen {
namespace {

TEST(ColourSlot, LettersInEitherOrderAndCase) {
    const struct {
        const char* slot;
        Attribute expected;
    } cases[] = {
        {"W/N", attribute(LightGrey, Black)},
        {"w+/n", attribute(White, Black)},
        {"gb+/n", attribute(LightCyan, Black)},
        {"bg+/n", attribute(LightCyan, Black)},
        {"rg+/n", attribute(Yellow, Black)},
        {"gr+/g", attribute(Yellow, Green)},
        {"gr/n", attribute(Brown, Black)},
        {"r/n", attribute(Red, Black)},
        {"W +", attribute(White, Black)},
        {"n/w", attribute(Black, LightGrey)},
        {"W+/R", attribute(White, Red)},
        {"w/b*", attribute(LightGrey, LightBlue)},
        {" r b / n ", attribute(Magenta, Black)},
    };
    for (const auto& c : cases) EXPECT_EQ(parseColourSlot(c.slot), c.expected) << c.slot;
    // Empty or all-blank text yields no attribute rather than a default one.
    EXPECT_FALSE(parseColourSlot("").has_value());
    EXPECT_FALSE(parseColourSlot("  ").has_value());
}

TEST(ColourSet, EmptySlotsKeepTheirColourAndEnhancedSetsUnselected) {
    ColourSet colours;
    EXPECT_EQ(colours.standard(), attribute(LightGrey, Black));
    EXPECT_EQ(colours.enhanced(), attribute(Black, LightGrey));
    // Slots go by position: here the third sets Border and the fourth sets Background.
    colours.set("w/n,n/w,r+/n,w+/r");
    EXPECT_EQ(colours[Border], attribute(LightRed, Black));
    EXPECT_EQ(colours[Background], attribute(White, Red));
    EXPECT_EQ(colours.unselected(), attribute(Black, LightGrey));
    // An empty first slot keeps the standard colour, and setting enhanced moves unselected along
    // with it.
    colours.set(",gr+/g");
    EXPECT_EQ(colours.standard(), attribute(LightGrey, Black));
    EXPECT_EQ(colours.enhanced(), attribute(Yellow, Green));
    EXPECT_EQ(colours.unselected(), attribute(Yellow, Green));
    // Unlike an empty slot, an entirely empty string brings back the starting enhanced colour and
    // a black-on-black border.
    colours.set("");
    EXPECT_EQ(colours.enhanced(), attribute(Black, LightGrey));
    EXPECT_EQ(colours[Border], attribute(Black, Black));
}

TEST(ColourSet, FirstSlotForOneCall) {
    EXPECT_EQ(firstSlotOr("gr+/g,n/w", 0), attribute(Yellow, Green));
    EXPECT_EQ(firstSlotOr("", 0x07), 0x07);
    // Swapping puts the old background in front and the old foreground behind without its
    // brightness, so Yellow becomes Brown.
    EXPECT_EQ(swappedPlain(attribute(Yellow, Green)), attribute(Green, Brown));
}

}  // namespace
}  // namespace griv::screen
