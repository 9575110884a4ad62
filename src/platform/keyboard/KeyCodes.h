#pragma once
// The numeric key codes the program compares.
//
// A character key gives its code page 437 byte (32 to 255, not 127). Ctrl with a
// letter gives the letter's place in the alphabet, so several Ctrl letters share
// the code of, and act as, another key (Ctrl+E is Up, Ctrl+X is Down, ...).

namespace griv::key {

inline constexpr int None = 0;
inline constexpr int Home = 1;          // also Ctrl+A
inline constexpr int CtrlRight = 2;     // also Ctrl+B
inline constexpr int PgDn = 3;          // also Ctrl+C
inline constexpr int Right = 4;         // also Ctrl+D
inline constexpr int Up = 5;            // also Ctrl+E
inline constexpr int End = 6;           // also Ctrl+F
inline constexpr int Del = 7;           // also Ctrl+G
inline constexpr int Backspace = 8;     // also Ctrl+H
inline constexpr int Tab = 9;           // also Ctrl+I
inline constexpr int CtrlJ = 10;
inline constexpr int CtrlK = 11;
inline constexpr int CtrlL = 12;
inline constexpr int Enter = 13;        // also Ctrl+M
inline constexpr int CtrlN = 14;
inline constexpr int CtrlO = 15;
inline constexpr int CtrlP = 16;
inline constexpr int CtrlQ = 17;
inline constexpr int PgUp = 18;         // also Ctrl+R
inline constexpr int Left = 19;         // also Ctrl+S
inline constexpr int CtrlT = 20;        // delete word right in entry fields
inline constexpr int CtrlU = 21;        // undo in entry fields
inline constexpr int Ins = 22;          // also Ctrl+V
inline constexpr int CtrlEnd = 23;      // also Ctrl+W
inline constexpr int Down = 24;         // also Ctrl+X
inline constexpr int CtrlY = 25;        // delete to end in entry fields
inline constexpr int CtrlLeft = 26;     // also Ctrl+Z
inline constexpr int Esc = 27;          // also Ctrl+[
inline constexpr int F1 = 28;
inline constexpr int CtrlHome = 29;
inline constexpr int CtrlPgDn = 30;
inline constexpr int CtrlPgUp = 31;
inline constexpr int Space = 32;
inline constexpr int CtrlBackspace = 127;
inline constexpr int ShiftTab = 271;

// Alt with a letter: 256 plus the PC keyboard's scan code of the letter.
inline constexpr int AltQ = 272, AltW = 273, AltE = 274, AltR = 275, AltT = 276, AltY = 277,
                     AltU = 278, AltI = 279, AltO = 280, AltP = 281;
inline constexpr int AltA = 286, AltS = 287, AltD = 288, AltF = 289, AltG = 290, AltH = 291,
                     AltJ = 292, AltK = 293, AltL = 294;
inline constexpr int AltZ = 300, AltX = 301, AltC = 302, AltV = 303, AltB = 304, AltN = 305, AltM = 306;
// Alt with a digit: Alt+1 to Alt+9 are 376 to 384, Alt+0 is 385.
inline constexpr int Alt1 = 376, Alt2 = 377, Alt3 = 378, Alt4 = 379, Alt5 = 380, Alt6 = 381,
                     Alt7 = 382, Alt8 = 383, Alt9 = 384, Alt0 = 385;

// Function keys other than F1: no action anywhere, but they must not look like characters.
inline constexpr int F2 = -1, F3 = -2, F4 = -3, F5 = -4, F6 = -5, F7 = -6, F8 = -7, F9 = -8, F10 = -9,
                     F11 = -40, F12 = -41;

// The second cancel key. A terminal cannot send Ctrl+Break; Ctrl+\ stands in for it.
inline constexpr int CtrlBreak = 0x10000;

// Alt with an ASCII letter or digit; None for any other character.
int altOf(char c);

// True for a code that yields a character (32 to 255, not 127).
constexpr bool isCharacter(int code) { return code >= 32 && code <= 255 && code != 127; }

constexpr bool isCancel(int code) { return code == AltC || code == CtrlBreak; }

}  // namespace griv::key
