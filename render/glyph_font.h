// The 8 x 16 glyphs of the 256 cell bytes, taken from a PC console font (PSF) so that every
// machine draws the same crisp pixels.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vantile {

inline constexpr int GlyphWidth = 8;
inline constexpr int GlyphHeight = 16;

// One byte per pixel row, the leftmost pixel in the high bit.
using GlyphRows = std::array<uint8_t, GlyphHeight>;

struct GlyphFont {
  std::array<GlyphRows, 256> Glyphs{};  // indexed by cell byte
};

// The console font that the set-up installs (Debian's console-setup-linux).
std::filesystem::path DefaultGlyphFontPath();

// Reads a PSF 1 or 2 font of 8 x 16 glyphs, gzip-compressed or not, and picks each byte's glyph
// through the code page by the font's Unicode table. Bytes that have no character, and characters
// that the font lacks, get a box holding the byte's two hex digits. Fails with a message for files
// that are not such fonts.
std::optional<GlyphFont> LoadGlyphFont(const std::filesystem::path& file, std::string& error);

// The box with the byte's hex digits, drawn without any font.
GlyphRows HexBoxGlyph(uint8_t byte);

}  // namespace vantile
