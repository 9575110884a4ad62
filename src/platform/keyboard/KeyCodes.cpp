/*
 * Maps an ASCII letter or digit to the code of Alt with that character.
 */
#include "platform/keyboard/KeyCodes.h"

#include <array>
#include <cstddef>

namespace griv::key {

int altOf(char c) {
    static constexpr std::array<int, 26> letters = {
        AltA, AltB, AltC, AltD, AltE, AltF, AltG, AltH, AltI, AltJ, AltK, AltL, AltM,
        AltN, AltO, AltP, AltQ, AltR, AltS, AltT, AltU, AltV, AltW, AltX, AltY, AltZ};
    if (c >= 'a' && c <= 'z') return letters[static_cast<std::size_t>(c - 'a')];
    if (c >= 'A' && c <= 'Z') return letters[static_cast<std::size_t>(c - 'A')];
    if (c == '0') return Alt0;
    // Alt1 to Alt9 run consecutively ('5' gives 376 + 4 = 380), but Alt0 comes after them, so it
    // needs its own case.
    if (c >= '1' && c <= '9') return Alt1 + (c - '1');
    return None;
}

}  // namespace griv::key
