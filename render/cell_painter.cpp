// SPDX-License-Identifier: GPL-3.0-or-later
// Cell drawing: the ready cell from the cache, then the grid lines in the canvas colour and the
// focus mark.
#include "render/cell_painter.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vantile {
namespace {

// Draws character cells, enlarged by a whole-number scale, into a pixel image. PaintPicture makes
// the image and a cache for one picture, PaintRows walks the cells, and PaintCell copies each
// cell's finished pixels from CellCache before it lays the grid and the focus mark over them.
// These go on the image and not into the cache, so one cached cell serves with or without them.
// The cache holds one palette and one scale at a time, and a change of either empties it.
void FillBlock(PixelImage& image, int x, int y, int scale, Rgb32 colour) {
  for (int dy = 0; dy < scale; ++dy) {
    std::fill_n(&image.At(x, y + dy), scale, colour);
  }
}

// A cell's index as its colour: the picture's indexes stay below CellColorCount.
uint8_t ColorIndex(uint8_t index) { return index % CellColorCount; }

// A Bytes cell's byte and a Utf8 cell's code point of the same value are different glyphs.
uint64_t CellKey(const TArtCell& cell, TextEncoding encoding) {
  // From the low end: 8 bits of background, 8 of foreground, one for the encoding, then the
  // character. Character 0x41 in Utf8 with colours 4 on 1 gives 0x830401.
  return uint64_t{cell.Ch} << 17 | uint64_t{encoding == TextEncoding::Utf8} << 16 |
         uint64_t{ColorIndex(cell.Fore)} << 8 | ColorIndex(cell.Back);
}

}  // namespace

// The table has a power of two of slots, at least twice max_cells_: 100 cells give 256. It is thus
// at most half full, and the minimum of one cell still leaves a free slot.
CellCache::CellCache(const GlyphFont& font, const ColorPalette& palette, size_t max_cells)
    : font_(font),
      palette_(palette),
      max_cells_(std::max<size_t>(max_cells, 1)),
      slots_(std::bit_ceil(max_cells_ * 2)) {}

// Returns the slot that holds the key or the free one where it belongs; the caller tells them
// apart by Key. The search ends for an absent key only because a slot is free.
CellCache::Slot& CellCache::SlotOf(uint64_t key) {
  const size_t mask = slots_.size() - 1;
  // The multiplication spreads the key's low bits, which are just colours, into the bits used
  // here. The mask wraps the search from the last slot to the first.
  for (size_t i = (key * 0x9E3779B97F4A7C15u) >> 32 & mask;; i = (i + 1) & mask) {
    if (slots_[i].Key == key || slots_[i].Key == NoKey) return slots_[i];
  }
}

void CellCache::SetPalette(const ColorPalette& palette) {
  if (palette == palette_) return;
  // Cached pixels hold final colours, so none of them outlives a palette change.
  palette_ = palette;
  Clear();
}

void CellCache::Clear() {
  std::fill(slots_.begin(), slots_.end(), Slot{});
  count_ = 0;
  pixels_.clear();
  // last_at_ would otherwise point into pixels that are gone.
  last_key_ = NoKey;
}

// The pointer holds only until the next call that has to draw a cell, since growing or clearing
// pixels_ can invalidate it. Slots keep offsets for that reason.
const Rgb32* CellCache::Ready(const TArtCell& cell, TextEncoding encoding, int scale) {
  const uint64_t key = CellKey(cell, encoding);
  // The key does not contain the scale, so a lookup counts only while the scale is the cached one.
  if (scale == scale_) {
    if (key == last_key_) return &pixels_[last_at_];
    if (const Slot& slot = SlotOf(key); slot.Key == key) {
      last_key_ = key;
      last_at_ = slot.At;
      return &pixels_[last_at_];
    }
  }
  // A full cache is dropped whole; removing single slots would break the search chains that run
  // through them.
  if (scale != scale_ || count_ >= max_cells_) {
    Clear();
    scale_ = scale;
  }

  const Rgb32 fore = ToRgb32(palette_.Color(ColorIndex(cell.Fore)));
  const Rgb32 back = ToRgb32(palette_.Color(ColorIndex(cell.Back)));
  const GlyphRows glyph = font_.CellGlyph(encoding, cell.Ch);
  const size_t at = pixels_.size();
  // At scale 2 a cell takes 16 x 32 = 512 pixels.
  pixels_.resize(at + size_t(GlyphWidth) * GlyphHeight * scale * scale);
  Rgb32* out = &pixels_[at];
  for (int row = 0; row < GlyphHeight; ++row) {
    const Rgb32* line = out;
    for (int col = 0; col < GlyphWidth; ++col) {
      // The top bit is the leftmost pixel: at scale 2 a row of 0xF0 gives 8 pixels of fore, then 8
      // of back.
      out = std::fill_n(out, scale, (glyph[row] & (0x80 >> col)) ? fore : back);
    }
    for (int dy = 1; dy < scale; ++dy) out = std::copy_n(line, GlyphWidth * scale, out);
  }
  // The slot is looked up again because Clear may have emptied the table since the first search.
  SlotOf(key) = {key, at};
  ++count_;
  last_key_ = key;
  last_at_ = at;
  return &pixels_[at];
}

// x and y are the cell's top left pixel; nothing is clipped, so the whole cell must lie inside the
// image.
void PaintCell(PixelImage& image, int x, int y, int scale, const TArtCell& cell,
               TextEncoding encoding, CellCache& cache, const CanvasColors& colors, CellLook look) {
  const int width = GlyphWidth * scale;
  const int height = GlyphHeight * scale;
  const Rgb32* ready = cache.Ready(cell, encoding, scale);
  Rgb32* out = &image.At(x, y);
  if (scale == 1) {  // the usual screen: rows of a known length, copied without a call
    for (int row = 0; row < GlyphHeight; ++row, ready += GlyphWidth, out += image.Width) {
      std::memcpy(out, ready, sizeof(Rgb32) * GlyphWidth);
    }
  } else {
    for (int dy = 0; dy < height; ++dy, ready += width, out += image.Width) {
      std::copy_n(ready, width, out);
    }
  }

  if (look.Grid) {
    // The last pixel column and row stay in the canvas's colour.
    const Rgb32 canvas = look.Cursor ? colors.Highlight : colors.Window;
    // At scale 2 this fills columns 14 and 15 down to row 29; the loop after it fills rows 30 and
    // 31 across the full width.
    for (int dy = 0; dy < height - scale; ++dy) {
      std::fill_n(&image.At(x + width - scale, y + dy), scale, canvas);
    }
    for (int dy = height - scale; dy < height; ++dy)
      std::fill_n(&image.At(x, y + dy), width, canvas);
  }
  // Comes last, so that it inverts the grid lines too.
  if (look.FocusRect) DrawFocusMark(image, x, y, scale);
}

// Drawn at every step of a stroke, under the cursor: the usual screen's pixels one by one.
void DrawFocusMark(PixelImage& image, int x, int y, int scale) {
  // Visits the edge pixels whose column and row add up to an even number, each once: the second
  // loop leaves out the corner rows, as inverting a pixel twice would undo it.
  const auto edge = [&](const auto& invert) {
    for (int col = 0; col < GlyphWidth; ++col) {
      if (col % 2 == 0) invert(col, 0);
      if ((col + GlyphHeight - 1) % 2 == 0) invert(col, GlyphHeight - 1);
    }
    for (int row = 1; row < GlyphHeight - 1; ++row) {
      if (row % 2 == 0) invert(0, row);
      if ((GlyphWidth - 1 + row) % 2 == 0) invert(GlyphWidth - 1, row);
    }
  };
  if (scale == 1) {
    edge([&](int col, int row) { image.At(x + col, y + row) ^= 0x00FFFFFF; });
    return;
  }
  edge([&](int col, int row) {
    const int px = x + col * scale;
    const int py = y + row * scale;
    // PaintCell gives all pixels of such a block one colour, so the top left one stands for the
    // block.
    FillBlock(image, px, py, scale, image.At(px, py) ^ 0x00FFFFFF);
  });
}

void PaintRows(PixelImage& image, const TArtPicture& picture, int first_row, int row_count,
               CellCache& cache, const CanvasColors& colors, GridLines grid, int scale) {
  const CellLook look{.Grid = grid == GridLines::Shown};
  for (int row = 0; row < row_count; ++row) {
    for (int col = 0; col < picture.Cols(); ++col) {
      // Rows are placed from the top of the image: with first_row 10, picture row 10 lands at y =
      // 0. The picture is indexed by column first.
      PaintCell(image, col * GlyphWidth * scale, row * GlyphHeight * scale, scale,
                picture[col][first_row + row], picture.Encoding, cache, colors, look);
    }
  }
}

PixelImage PaintPicture(const TArtPicture& picture, const GlyphFont& font,
                        const ColorPalette& palette, const CanvasColors& colors, bool grid,
                        int scale) {
  PixelImage image(picture.Cols() * GlyphWidth * scale, picture.Rows() * GlyphHeight * scale);
  CellCache cache(font, palette);
  PaintRows(image, picture, 0, picture.Rows(), cache, colors,
            grid ? GridLines::Shown : GridLines::Hidden, scale);
  return image;
}

}  // namespace vantile
