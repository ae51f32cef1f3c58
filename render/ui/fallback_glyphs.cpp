// SPDX-License-Identifier: GPL-3.0-or-later
// Renders each byte's character once into an 8 x 16 bitmap and keeps its dark pixels.
#include "render/ui/fallback_glyphs.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include "model/code_page.h"

namespace vantile {

GlyphFont FallbackGlyphFont() {
  GlyphFont font;
  QFont face("Monospace");
  face.setStyleHint(QFont::TypeWriter);
  face.setPixelSize(13);
  face.setStyleStrategy(QFont::NoAntialias);
  QImage cell(GlyphWidth, GlyphHeight, QImage::Format_RGB32);
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<uint8_t>(b);
    if (HasStandInGlyph(byte)) {
      font.Glyphs[b] = HexBoxGlyph(byte);
      continue;
    }
    cell.fill(Qt::white);
    {
      QPainter painter(&cell);
      painter.setFont(face);
      painter.setPen(Qt::black);
      const char32_t c = ByteToChar(byte);
      painter.drawText(QRect(0, 0, GlyphWidth, GlyphHeight), Qt::AlignCenter,
                       QString::fromUcs4(&c, 1));
    }
    for (int row = 0; row < GlyphHeight; ++row) {
      uint8_t bits = 0;
      for (int col = 0; col < GlyphWidth; ++col) {
        if (qGray(cell.pixel(col, row)) < 128) bits |= 0x80 >> col;
      }
      font.Glyphs[b][row] = bits;
    }
    // A Utf8 picture's characters of the code page look as their bytes do.
    font.Chars.emplace(ByteToChar(byte), font.Glyphs[b]);
  }
  return font;
}

GlyphFont LoadCanvasGlyphs() {
  std::string error;
  if (auto font = LoadDefaultGlyphFont(error)) return *font;
  qWarning("%s; drawing the cells with a scaled font", error.c_str());
  GlyphFont font = FallbackGlyphFont();
  font.Supplement = std::make_shared<LazyGlyphFont>(SupplementFontPath());
  return font;
}

}  // namespace vantile
