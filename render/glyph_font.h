// SPDX-License-Identifier: GPL-3.0-or-later
// The 8 x 16 glyphs of the cells: the 256 bytes of a Bytes picture and the characters of a Utf8
// one, taken from bitmap fonts (PC console fonts and GNU Unifont) so that every machine draws the
// same crisp pixels.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "model/art_buffer.h"

namespace vantile {

inline constexpr int GlyphWidth = 8;
inline constexpr int GlyphHeight = 16;

// One byte per pixel row, the leftmost pixel in the high bit.
using GlyphRows = std::array<uint8_t, GlyphHeight>;

// A second font that is read the first time a character is looked up in it, so that a picture
// that never needs it costs nothing. A font that cannot be read holds no characters.
class LazyGlyphFont {
 public:
  using Loader = std::function<std::optional<struct GlyphFont>()>;
  explicit LazyGlyphFont(std::filesystem::path file);
  explicit LazyGlyphFont(Loader load) : load_(std::move(load)) {}

  const GlyphRows* Find(char32_t c) const;
  bool Loaded() const { return chars_.has_value(); }

 private:
  Loader load_;
  mutable std::optional<std::unordered_map<char32_t, GlyphRows>> chars_;
};

struct GlyphFont {
  std::array<GlyphRows, 256> Glyphs{};  // indexed by cell byte
  // The bytes whose character the font does not hold: their Glyphs are the byte's hex box, which
  // shows only when the supplement lacks the character too.
  std::bitset<256> Lacks;
  std::unordered_map<char32_t, GlyphRows> Chars;  // the characters the font holds
  // Asked for the characters that neither the code nor Chars draws; may be empty.
  std::shared_ptr<const LazyGlyphFont> Supplement;

  // What a cell holding ch shows in a picture of that encoding. Bytes: the byte's glyph, or the
  // supplement's for a byte the font lacks. Utf8: control codes as the same hex box as their
  // byte, block elements and Braille drawn exactly, then Chars, then the supplement, then a box
  // with the code point.
  GlyphRows CellGlyph(TextEncoding encoding, char32_t ch) const;
};

// The console font that the set-up installs (Debian's console-setup-linux), which every program
// carries built in.
std::filesystem::path DefaultGlyphFontPath();

// GNU Unifont's glyphs of the Basic Multilingual Plane (Debian's unifont), for the characters the
// console font lacks.
std::filesystem::path SupplementFontPath();

// Reads a font of 16-pixel-high glyphs, gzip-compressed or not: a PSF 1 or 2 console font of 8 x 16
// glyphs, or a GNU Unifont .hex file (glyphs 8 or 16 pixels wide; a 16-wide one is made to fit one
// cell by NarrowGlyph). Each byte's glyph is picked through the code page by the font's Unicode
// table; bytes that have no character, and characters that the font lacks, get a box holding the
// byte's two hex digits. Chars holds the characters the font holds: of a console font's table,
// the first character of each glyph only, as the others are stand-ins (↑ for ▲, ─ for ═). Fails
// with a message for files that are not such fonts.
std::optional<GlyphFont> LoadGlyphFont(const std::filesystem::path& file, std::string& error);

// The same from a font's bytes, gzip-compressed or not; name is for the error message.
std::optional<GlyphFont> ParseGlyphFont(std::span<const uint8_t> bytes, const std::string& name,
                                        std::string& error);

// A 16 x 16 glyph (one 16-bit row each, the leftmost pixel in the high bit) in the 8 pixels of a
// cell: its ink as it is, centred, when it is at most 8 pixels wide, else halved across (a pixel
// where either of two neighbours has ink).
GlyphRows NarrowGlyph(const std::array<uint16_t, GlyphHeight>& wide);

// The default console font, built into the program, with Unifont as its supplement: the installed
// file, or on Windows the copy built into the program.
std::optional<GlyphFont> LoadDefaultGlyphFont(std::string& error);

// The box with the byte's hex digits, drawn without any font.
GlyphRows HexBoxGlyph(uint8_t byte);

// The box with a code point's hex digits: four in two rows for the Basic Multilingual Plane; above
// it the plane's two digits in smaller figures over the other four.
GlyphRows CodePointBoxGlyph(char32_t c);

}  // namespace vantile
