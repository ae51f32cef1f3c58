/*
 * Writes a picture of 3 by 2 pixels to a temporary file, reads it back and takes it apart with
 * zlib instead of a decoder of the program's own. One walk over the chunks collects their order,
 * the header and the packed rows; the header fields and the inflated bytes are then compared with
 * values written out by hand.
 */
#include "editor/png_file.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <fstream>
#include <iterator>

namespace vantile {
namespace {

// Each byte goes through uint8_t because char may be signed, and the top one is widened before the
// shift so that it cannot overflow an int. The caller makes sure that four bytes are there.
uint32_t Be32(const std::string& b, size_t at) {
  return (uint32_t(uint8_t(b[at])) << 24) | (uint8_t(b[at + 1]) << 16) | (uint8_t(b[at + 2]) << 8) |
         uint8_t(b[at + 3]);
}

// Decodes the file chunk by chunk, checking every CRC, and inflates the pixel rows.
TEST(PngFile, WritesAValidRgbPicture) {
  PixelImage image(3, 2);
  const Rgb32 colours[] = {0xFF102030, 0xFFFFFFFF, 0xFF000000, 0xFFC0C0C0, 0xFF800000, 0xFF0000FF};
  for (int i = 0; i < 6; ++i) image.Pixels[i] = colours[i];
  // The process id keeps test runs going on at the same time from sharing a file.
  const auto file =
      std::filesystem::temp_directory_path() / ("vantile-png-" + std::to_string(getpid()) + ".png");
  WritePng(file, image);
  std::ifstream in(file, std::ios::binary);
  const std::string png{std::istreambuf_iterator<char>(in), {}};
  // Removed before the first ASSERT, which could leave the test early.
  std::filesystem::remove(file);

  ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  std::string types, pixels_packed, header;
  for (size_t at = 8; at < png.size();) {
    const uint32_t length = Be32(png, at);
    const std::string type = png.substr(at + 4, 4);
    const std::string data = png.substr(at + 8, length);
    // The CRC covers the four type bytes and the data, but not the length field.
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), length + 4);
    EXPECT_EQ(Be32(png, at + 8 + length), crc) << type;
    types += type + " ";
    if (type == "IHDR") header = data;
    if (type == "IDAT") pixels_packed += data;
    // Length, type and CRC take four bytes each around the data, so an empty IEND moves on by 12.
    at += 12 + length;
  }
  EXPECT_EQ(types, "IHDR IDAT IEND ");
  EXPECT_EQ(Be32(header, 0), 3u);
  EXPECT_EQ(Be32(header, 4), 2u);
  // Eight bits per channel and colour type 2, plain RGB; the three zeros are compression, filter
  // and no interlacing.
  EXPECT_EQ(header.substr(8), std::string("\x08\x02\x00\x00\x00", 5));

  // Each row is a filter byte and three pixels of three bytes, 10 in all, so two rows make 20.
  std::string raw(2 * (1 + 9), '\0');
  uLongf raw_size = raw.size();
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &raw_size,
                       reinterpret_cast<const Bytef*>(pixels_packed.data()), pixels_packed.size()),
            Z_OK);
  // The length is given because the literal holds zero bytes. The top byte of each colour, 0xFF,
  // does not appear in the file.
  EXPECT_EQ(raw, std::string("\0\x10\x20\x30\xFF\xFF\xFF\x00\x00\x00"
                             "\0\xC0\xC0\xC0\x80\x00\x00\x00\x00\xFF",
                             20));
}

}  // namespace
}  // namespace vantile
