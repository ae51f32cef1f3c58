// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/png_file.h"

#include <gtest/gtest.h>

#include "platform/app_error.h"
#include "tests/fakes/png_reader.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

// Pushes a small picture through its file: WritePng stores it in a scratch folder, the bytes are
// read back, and a separate decoder checks chunks, size and colours. A path whose folder does not
// exist must end in an AppError.
TEST(PngFile, WritesAValidRgbPicture) {
  PixelImage image(3, 2);
  const Rgb32 colours[] = {0xFF102030, 0xFFFFFFFF, 0xFF000000, 0xFFC0C0C0, 0xFF800000, 0xFF0000FF};
  for (int i = 0; i < 6; ++i) image.Pixels[i] = colours[i];
  const ScratchDir dir;
  const auto file = dir / "picture.png";
  WritePng(file, image);
  const std::string png = ReadBytes(file);

  const auto decoded = DecodePng(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->ChunkTypes, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  EXPECT_EQ(decoded->Width, 3);
  EXPECT_EQ(decoded->Height, 2);
  // The top byte is masked off before comparing, so 0xFF102030 must come back as 0x102030.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(decoded->Rgb[i], colours[i] & 0xFFFFFF) << i;
}

TEST(PngFile, AFileThatCannotBeCreatedIsAnError) {
  EXPECT_THROW(WritePng("/nonexistent-folder/x.png", PixelImage(1, 1)), AppError);
}

}  // namespace
}  // namespace vantile
