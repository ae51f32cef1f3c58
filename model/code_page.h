// SPDX-License-Identifier: GPL-3.0-or-later
// The 8-bit code page of the cells (Windows-1252): a cell byte to the character shown for it, and a
// typed character back to the byte it stores.
#pragma once

#include <cstdint>
#include <optional>

namespace vantile {

// The character that stands for byte b on the screen. Bytes without a character of their own get a
// visible stand-in: the control codes 0-31 and 127 their Unicode control pictures (U+2400-U+241F,
// U+2421), the five bytes that Windows-1252 leaves undefined U+FFFD.
char32_t ByteToChar(uint8_t b);

// True for the bytes that have no character of their own (see ByteToChar).
bool HasStandInGlyph(uint8_t b);

// The Unicode character that byte b stands for in Windows-1252. Control codes stay themselves and
// the five undefined bytes become the C1 controls of the same value, so that every byte has one.
char32_t ByteToCodePoint(uint8_t b);

// The same in the DOS code page 437 of ANSI art, for the bytes from 0x80 up; below that it is
// ASCII, control codes included.
char32_t Cp437ToCodePoint(uint8_t b);

// What byte b shows on a DOS screen: code page 437 with its pictures for the control codes
// (1 a smiley, 3 a heart, 0x7F a house) and a space for 0.
char32_t Cp437ScreenChar(uint8_t b);

// The byte that a typed character stores. Control codes come as they are typed (Escape is 27,
// Ctrl+A is 1); a character that Windows-1252 cannot hold gives no byte.
std::optional<uint8_t> CharToByte(char32_t c);

}  // namespace vantile
