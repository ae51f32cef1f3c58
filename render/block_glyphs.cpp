// SPDX-License-Identifier: GPL-3.0-or-later
// Halves, eighths and quadrants of the 8 x 16 cell, the three shades and the 2 x 4 Braille dots.
#include "render/block_glyphs.h"

#include <array>

namespace vantile {
namespace {

// Pixel columns [left, right) of rows [top, bottom).
constexpr GlyphRows Part(int left, int top, int right, int bottom) {
  GlyphRows rows{};
  const auto bits = static_cast<uint8_t>((0xFF >> left) & ~(0xFF >> right));
  for (int row = top; row < bottom; ++row) rows[row] = bits;
  return rows;
}

constexpr GlyphRows operator|(GlyphRows a, const GlyphRows& b) {
  for (int row = 0; row < GlyphHeight; ++row) a[row] |= b[row];
  return a;
}

constexpr GlyphRows UpperLeft = Part(0, 0, 4, 8);
constexpr GlyphRows UpperRight = Part(4, 0, 8, 8);
constexpr GlyphRows LowerLeft = Part(0, 8, 4, 16);
constexpr GlyphRows LowerRight = Part(4, 8, 8, 16);

// Patterns of period 4 across and 2 down, which divide the cell, so that shaded cells side by side
// or one above the other continue the pattern: every 2 x 2 square holds one, two or three dots.
constexpr GlyphRows Shade(uint8_t even_rows, uint8_t odd_rows) {
  GlyphRows rows{};
  for (int row = 0; row < GlyphHeight; ++row) rows[row] = row % 2 == 0 ? even_rows : odd_rows;
  return rows;
}

// Braille dots 1-8 by bit of the pattern: dots 1-3 and 7 down the left, 4-6 and 8 down the right.
// Each dot is 2 x 2 pixels in the middle of its 4 x 4 square of the cell, so that the dots keep one
// spacing across cells too.
constexpr struct {
  int Left;
  int Top;
} BrailleDots[8] = {{1, 1}, {1, 5}, {1, 9}, {5, 1}, {5, 5}, {5, 9}, {1, 13}, {5, 13}};

GlyphRows Braille(unsigned pattern) {
  GlyphRows rows{};
  for (int dot = 0; dot < 8; ++dot) {
    if (pattern & (1u << dot)) {
      const auto& at = BrailleDots[dot];
      rows = rows | Part(at.Left, at.Top, at.Left + 2, at.Top + 2);
    }
  }
  return rows;
}

// U+2580-U+259F in order.
constexpr std::array<GlyphRows, 32> MakeBlocks() {
  std::array<GlyphRows, 32> blocks{};
  blocks[0x00] = Part(0, 0, 8, 8);
  for (int eighths = 1; eighths < 8; ++eighths) {
    blocks[eighths] = Part(0, GlyphHeight - eighths * 2, GlyphWidth, GlyphHeight);  // lower
    blocks[0x10 - eighths] = Part(0, 0, eighths, GlyphHeight);                      // left
  }
  blocks[0x08] = Part(0, 0, 8, 16);
  blocks[0x10] = Part(4, 0, 8, 16);
  blocks[0x11] = Shade(0x88, 0x22);
  blocks[0x12] = Shade(0xAA, 0x55);
  blocks[0x13] = Shade(0x77, 0xDD);
  blocks[0x14] = Part(0, 0, 8, 2);
  blocks[0x15] = Part(7, 0, 8, 16);
  blocks[0x16] = LowerLeft;
  blocks[0x17] = LowerRight;
  blocks[0x18] = UpperLeft;
  blocks[0x19] = UpperLeft | LowerLeft | LowerRight;
  blocks[0x1A] = UpperLeft | LowerRight;
  blocks[0x1B] = UpperLeft | UpperRight | LowerLeft;
  blocks[0x1C] = UpperLeft | UpperRight | LowerRight;
  blocks[0x1D] = UpperRight;
  blocks[0x1E] = UpperRight | LowerLeft;
  blocks[0x1F] = UpperRight | LowerLeft | LowerRight;
  return blocks;
}

constexpr std::array<GlyphRows, 32> Blocks = MakeBlocks();

}  // namespace

std::optional<GlyphRows> BlockGlyph(char32_t c) {
  if (c >= 0x2580 && c <= 0x259F) return Blocks[c - 0x2580];
  if (c >= 0x2800 && c <= 0x28FF) return Braille(c - 0x2800);
  return std::nullopt;
}

}  // namespace vantile
