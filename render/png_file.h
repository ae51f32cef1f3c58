// SPDX-License-Identifier: GPL-3.0-or-later
// Saves pixel images and whole pictures as PNG files, for pictures drawn without a display.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "model/art_buffer.h"
#include "model/palette.h"
#include "render/cell_painter.h"
#include "render/glyph_font.h"

namespace vantile {

// How hard zlib works: Smallest for images of ordinary size, Quick for pictures that may be
// hundreds of megapixels, where the smallest file would take minutes for a few per cent.
enum class PngCompression : uint8_t { Smallest, Quick };

// Writes a PNG file row after row: the rows are compressed as they come and leave in IDAT chunks,
// so that a picture of any height passes through a fixed amount of memory.
class PngWriter {
 public:
  // Starts a width x height file (each at least 1) of 8-bit RGB pixels or, given a palette of up
  // to 256 colours, of their indexes: 4 bits a pixel for up to 16 colours, else 8. Throws AppError
  // when the file cannot be created. An existing file is replaced only by Finish.
  PngWriter(const std::filesystem::path& file, int width, int height,
            std::span<const Rgb32> palette = {},
            PngCompression compression = PngCompression::Smallest);
  // The same into bytes, which Finish leaves holding the whole file.
  PngWriter(std::string& bytes, int width, int height, std::span<const Rgb32> palette = {},
            PngCompression compression = PngCompression::Quick);
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;
  // Without Finish the new file is removed and an existing one stays as it was.
  ~PngWriter();

  // Adds the top rows of image, which is as wide as the file, below the rows added before. Throws
  // std::logic_error for another width, for more rows than the file has left, or for a pixel
  // that the palette lacks.
  void AddRows(const PixelImage& image, int rows);
  // Ends the file and puts it in place. Throws std::logic_error while rows are missing, AppError
  // when writing fails.
  void Finish();

 private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
};

// As 8-bit RGB. Throws AppError when the file cannot be created or written; an existing file is
// replaced only once the new one is complete.
void WritePng(const std::filesystem::path& file, const PixelImage& image);

// The cell rows that WritePicturePng paints at a time unless told otherwise: at most 8,000 x 256
// pixels, 8 MB, for the widest picture.
inline constexpr int PngBandRows = 16;

// The whole picture as PaintPicture draws it at scale 1, painted and written band_rows (at least
// one) cell rows at a time, so that the largest picture (8,000 x 32,000 pixels) needs no more
// memory than one band. The pixels are indexes into the palette's colours and the canvas colour,
// 4 bits each while those are 16 colours in all, compressed Quick. Throws as WritePng does.
void WritePicturePng(const std::filesystem::path& file, const TArtPicture& picture,
                     const GlyphFont& font, const ColorPalette& palette, const CanvasColors& colors,
                     GridLines grid, int band_rows = PngBandRows);

// The most pixels a picture pixel takes in PicturePngBytes.
inline constexpr int MaxPngScale = 2;

// The whole picture as WritePicturePng draws it, every pixel scale x scale (1 or 2), as the bytes
// of a PNG file: what an export writes through the one disk step.
std::string PicturePngBytes(const TArtPicture& picture, const GlyphFont& font,
                            const ColorPalette& palette, const CanvasColors& colors, GridLines grid,
                            int scale);

}  // namespace vantile
