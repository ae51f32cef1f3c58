// SPDX-License-Identifier: GPL-3.0-or-later
// The whole picture written into a PNG band after band, as vantile-art render writes it: the same
// pixels as the painter draws at once, whatever the band, and a file that is complete or untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app_error.h"
#include "render/cell_painter.h"
#include "render/glyph_font.h"
#include "render/png_file.h"
#include "tests/fakes/other_palette.h"
#include "tests/fakes/png_reader.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

const GlyphFont& Font() {
  static const GlyphFont font = [] {
    std::string error;
    auto loaded = LoadDefaultGlyphFont(error);
    EXPECT_TRUE(loaded) << error;
    return loaded ? *loaded : GlyphFont{};
  }();
  return font;
}

// Busy cells: every colour pair, ASCII, control codes and blocks.
TArtPicture BusyPicture(int cols, int rows, TextEncoding encoding) {
  TArtPicture picture(cols, rows);
  picture.Encoding = encoding;
  std::mt19937 random(cols * 7919 + rows);
  std::uniform_int_distribution<int> colour(0, 15);
  const char32_t chars[] = {' ', 'A', 'z', '#', 0x03, 0xDB, U'\u2580', U'\u2593', U'\u28FF'};
  std::uniform_int_distribution<size_t> pick(0, std::size(chars) - 1);
  for (TArtCell& cell : picture.Cells()) {
    cell = {static_cast<uint8_t>(colour(random)), static_cast<uint8_t>(colour(random)),
            chars[pick(random)]};
    if (encoding == TextEncoding::Bytes && cell.Ch > 0xFF) cell.Ch = 0xB1;
  }
  return picture;
}

// The first pixel that differs, or "".
std::string Differs(const DecodedPng& png, const PixelImage& want) {
  if (png.Width != want.Width || png.Height != want.Height) {
    return std::to_string(png.Width) + " x " + std::to_string(png.Height) + " for " +
           std::to_string(want.Width) + " x " + std::to_string(want.Height);
  }
  for (int y = 0; y < want.Height; ++y) {
    for (int x = 0; x < want.Width; ++x) {
      if (png.At(x, y) != (want.At(x, y) & 0xFFFFFF)) {
        return "pixel (" + std::to_string(x) + "," + std::to_string(y) + ")";
      }
    }
  }
  return "";
}

TEST(PicturePng, EveryBandHeightGivesThePaintersPixels) {
  const ScratchDir dir;
  const struct {
    int Cols;
    int Rows;
    TextEncoding Encoding;
    int BandRows;
  } cases[] = {
      {7, 5, TextEncoding::Bytes, 5},    // one band, exactly
      {7, 5, TextEncoding::Bytes, 16},   // one band, taller than the picture
      {7, 5, TextEncoding::Utf8, 1},     // a band per row
      {7, 5, TextEncoding::Utf8, 2},     // the last band short
      {1, 1, TextEncoding::Bytes, 1},    // the smallest picture
      {90, 37, TextEncoding::Utf8, 16},  // the usual bands, the last one short
      {3, 40, TextEncoding::Bytes, 0},   // no band height: a row at a time
  };
  for (const auto& c : cases) {
    const TArtPicture picture = BusyPicture(c.Cols, c.Rows, c.Encoding);
    for (const GridLines grid : {GridLines::Hidden, GridLines::Shown}) {
      const std::string name = std::to_string(c.Cols) + " x " + std::to_string(c.Rows) + " by " +
                               std::to_string(c.BandRows) +
                               (grid == GridLines::Shown ? " with the grid" : "");
      WritePicturePng(dir / "out.png", picture, Font(), ArtPalette, CanvasColors{}, grid,
                      c.BandRows);
      const auto png = DecodePng(ReadBytes(dir / "out.png"));
      ASSERT_TRUE(png) << name;
      EXPECT_EQ(Differs(*png, PaintPicture(picture, Font(), ArtPalette, CanvasColors{},
                                           grid == GridLines::Shown, 1)),
                "")
          << name;
    }
  }
}

// The picture's pixels are palette indexes: 4 bits each for the 16 colours, 8 once the canvas
// colour along the grid is a 17th.
TEST(PicturePng, PicturesTakeThePaletteAndTheCanvasColour) {
  const ScratchDir dir;
  const TArtPicture picture = BusyPicture(5, 3, TextEncoding::Bytes);
  const struct {
    Rgb32 Window;
    int Bits;
  } cases[] = {{0xFFFFFFFF, 4}, {0xFF123456, 8}};
  for (const auto& c : cases) {
    const CanvasColors colors{.Window = c.Window};
    WritePicturePng(dir / "out.png", picture, Font(), ArtPalette, colors, GridLines::Shown);
    const std::string bytes = ReadBytes(dir / "out.png");
    const auto png = DecodePng(bytes);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->ChunkTypes, (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
    EXPECT_EQ(bytes[24], c.Bits);                   // IHDR's bit depth
    EXPECT_EQ(bytes[25], 3);                        // and colour type: indexed
    EXPECT_EQ(png->At(7, 0), c.Window & 0xFFFFFF);  // the grid line
    EXPECT_EQ(Differs(*png, PaintPicture(picture, Font(), ArtPalette, colors, true, 1)), "");
  }
}

// The extended colours join the file's palette only when a cell has one, and are drawn in mIRC's
// values whichever palette the 16 take; olive is mIRC's orange in the mIRC palette.
TEST(PicturePng, ExtendedColoursInBothPalettes) {
  const ScratchDir dir;
  TArtPicture picture(3, 1, BlankCell);
  SetCell(picture, 0, 0, palette::Olive, palette::Olive, ' ');
  SetCell(picture, 1, 0, 52, 52, ' ');
  SetCell(picture, 2, 0, 53, 92, ' ');
  const struct {
    const ColorPalette& Palette;
    uint32_t Olive;
  } cases[] = {{ArtPalette, 0x808000}, {MircPalette, 0xFC7F00}};
  for (const auto& c : cases) {
    WritePicturePng(dir / "out.png", picture, Font(), c.Palette, CanvasColors{}, GridLines::Hidden);
    const std::string bytes = ReadBytes(dir / "out.png");
    const auto png = DecodePng(bytes);
    ASSERT_TRUE(png);
    EXPECT_EQ(bytes[24], 8);
    EXPECT_EQ(png->At(3, 8), c.Olive);
    EXPECT_EQ(png->At(8 + 3, 8), 0xFF0000u);
    EXPECT_EQ(png->At(16 + 3, 8), 0x4D4D4Du);  // 92's grey behind a space
    EXPECT_EQ(Differs(*png, PaintPicture(picture, Font(), c.Palette, CanvasColors{}, false, 1)),
              "");
    // 16 colours, then 52 and 53 (52 is red, which the 16 have) and 92.
    ASSERT_EQ(bytes.substr(37, 4), "PLTE");
    EXPECT_EQ(static_cast<uint8_t>(bytes[36]), (16 + 2) * 3);
  }
}

// Another palette's colours, in the pixels and in the file's own palette, which then lacks the
// white of the grid: a 17th colour.
TEST(PicturePng, TheCellsTakeThePaletteHandedToTheWriter) {
  const ScratchDir dir;
  const TArtPicture picture = BusyPicture(6, 4, TextEncoding::Utf8);
  WritePicturePng(dir / "out.png", picture, Font(), OtherPalette, CanvasColors{}, GridLines::Shown);
  const std::string bytes = ReadBytes(dir / "out.png");
  const auto png = DecodePng(bytes);
  ASSERT_TRUE(png);
  EXPECT_EQ(Differs(*png, PaintPicture(picture, Font(), OtherPalette, CanvasColors{}, true, 1)),
            "");
  EXPECT_NE(Differs(*png, PaintPicture(picture, Font(), ArtPalette, CanvasColors{}, true, 1)), "");
  EXPECT_EQ(bytes[24], 8);
  ASSERT_EQ(bytes.substr(37, 4), "PLTE");  // right after the signature and IHDR
  std::string colours;
  for (size_t i = 0; i < BaseColorCount; ++i) {
    const TColorRef c = OtherPalette[i];
    colours += {char(RedOf(c)), char(GreenOf(c)), char(BlueOf(c))};
  }
  EXPECT_EQ(bytes.substr(41, colours.size()), colours);
  EXPECT_EQ(bytes.substr(41 + colours.size(), 3), "\xFF\xFF\xFF");
}

// Any image through a palette, of an odd width too, and at both index sizes.
TEST(PicturePng, PaletteImagesKeepEveryPixel) {
  const ScratchDir dir;
  for (const int colours : {2, 16, 17, 256}) {
    std::vector<Rgb32> palette;
    for (int i = 0; i < colours; ++i) palette.push_back(0xFF000000u | uint32_t(i) * 0x010307);
    PixelImage image(5, 3);
    for (size_t i = 0; i < image.Pixels.size(); ++i) {
      image.Pixels[i] = palette[(i * 7) % palette.size()];
    }
    PngWriter png(dir / "out.png", image.Width, image.Height, palette);
    png.AddRows(image, image.Height);
    png.Finish();
    const auto decoded = DecodePng(ReadBytes(dir / "out.png"));
    ASSERT_TRUE(decoded) << colours;
    EXPECT_EQ(Differs(*decoded, image), "") << colours;
  }
  const Rgb32 two[] = {0xFF000000, 0xFFFFFFFF};
  PngWriter png(dir / "other.png", 2, 1, two);
  PixelImage stray(2, 1);
  stray.Pixels = {0xFF000000, 0xFF808080};
  EXPECT_THROW(png.AddRows(stray, 1), std::logic_error);
}

// Rows that do not compress fill several IDAT chunks, which read back as one stream.
TEST(PicturePng, ALargePictureTakesSeveralChunks) {
  const ScratchDir dir;
  PixelImage noise(300, 400);
  std::mt19937 random(5);
  for (Rgb32& pixel : noise.Pixels) pixel = 0xFF000000u | (random() & 0xFFFFFF);
  PngWriter png(dir / "noise.png", noise.Width, noise.Height);
  // In uneven slices, as bands of different heights would come.
  PixelImage slice(noise.Width, 150);
  for (int y = 0; y < noise.Height;) {
    const int rows = std::min(noise.Height - y, y % 2 == 0 ? 150 : 33);
    std::copy_n(&noise.At(0, y), size_t(rows) * noise.Width, slice.Pixels.begin());
    png.AddRows(slice, rows);
    y += rows;
  }
  png.Finish();
  const auto decoded = DecodePng(ReadBytes(dir / "noise.png"));
  ASSERT_TRUE(decoded);
  EXPECT_GT(std::count(decoded->ChunkTypes.begin(), decoded->ChunkTypes.end(), "IDAT"), 1);
  EXPECT_EQ(decoded->ChunkTypes.front(), "IHDR");
  EXPECT_EQ(decoded->ChunkTypes.back(), "IEND");
  EXPECT_EQ(Differs(*decoded, noise), "");
}

// Until every row is there the file is not put in place: an existing one stays as it was.
TEST(PicturePng, AnUnfinishedFileLeavesTheOldOne) {
  const ScratchDir dir;
  const auto file = dir / "old.png";
  WriteBytes(file, "old");
  PixelImage band(4, 3);
  {
    PngWriter png(file, 4, 5);
    png.AddRows(band, 3);
    EXPECT_THROW(png.Finish(), std::logic_error);                      // two rows missing
    EXPECT_THROW(png.AddRows(band, 3), std::logic_error);              // one more than is left
    EXPECT_THROW(png.AddRows(PixelImage(5, 3), 2), std::logic_error);  // another width
  }
  EXPECT_EQ(ReadBytes(file), "old");
  std::error_code error;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path(), error), {}), 1);

  EXPECT_THROW(WritePicturePng(dir / "no" / "x.png", TArtPicture(2, 2), Font(), ArtPalette,
                               CanvasColors{}, GridLines::Hidden),
               AppError);
}

}  // namespace
}  // namespace vantile
