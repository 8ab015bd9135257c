// PC scan codes of the US keyboard: which key a typed character comes from. Scripts and
// the SDL display both turn characters into key strokes with it.
#pragma once
#include <cstdint>

#include "platform/input.h"

namespace zolk {

// The stroke of a typed character: its code and the scan code of the key that types it
// on a US keyboard (shifted or not); scan code 0 for characters no key types.
KeyStroke CharacterKey(unsigned char ch);

// Ctrl with a letter (either case): code 1..26 with the letter's scan code.
KeyStroke ControlKey(unsigned char letter);

// An extended key: code 0 and the scan code.
inline KeyStroke ExtendedKey(std::uint8_t scan) { return KeyStroke{0, scan}; }

}  // namespace zolk
