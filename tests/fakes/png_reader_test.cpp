// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' PNG reader on palette pictures, packed as other programs write them.
#include "tests/fakes/png_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vantile {
namespace {

std::string Be32(uint32_t value) {
  return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// The CRC covers the type and the data but not the length, the same span that DecodePng checks.
// Empty data still makes a whole chunk of 12 bytes, as IEND needs.
std::string Chunk(const std::string& type, const std::string& data) {
  const std::string typed = type + data;
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size());
  return Be32(uint32_t(data.size())) + typed + Be32(uint32_t(crc));
}

std::string Compressed(const std::string& raw) {
  std::string out(compressBound(raw.size()), '\0');
  uLongf size = out.size();
  // On entry size is the room that compressBound allowed for, on return the bytes really written;
  // the resize then cuts off the unused tail.
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
           raw.size());
  out.resize(size);
  return out;
}

// A palette picture of the given rows, each its filter byte and packed pixels; entries 0 means
// no PLTE chunk at all.
std::string PalettePng(int width, int depth, int entries, const std::vector<std::string>& rows) {
  std::string header = Be32(uint32_t(width)) + Be32(uint32_t(rows.size()));
  // Completes the 13 bytes of IHDR: depth, colour type 3 for palette pictures, then zeros for
  // compression, filter method and interlace, the only values DecodePng takes.
  header += {char(depth), 3, 0, 0, 0};
  std::string palette;
  // Entry i is a grey with 0x11 * i in all three channels, matching Entry(i). Sixteen entries, up
  // to 0xFF, are the most that fit in a byte.
  for (int i = 0; i < entries; ++i) palette += std::string(3, char(0x11 * i));
  std::string raw;
  for (const std::string& row : rows) raw += row;
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) +
         (entries > 0 ? Chunk("PLTE", palette) : "") + Chunk("IDAT", Compressed(raw)) +
         Chunk("IEND", "");
}

uint32_t Entry(int index) { return 0x111111u * index; }

TEST(PngReader, ReadsPalettePicturesOfEveryDepth) {
  struct Case {
    int Depth;
    int Width;
    std::vector<std::string> Rows;
    std::vector<int> Indexes;  // row after row
  };
  // Rows give their length because the leading filter byte 0 would end a C string. At one bit a
  // pixel, B1 C0 is 10110001 11 and six unused bits; at two bits, 6C is 01 10 11, so 1, 2, 3.
  const Case cases[] = {
      // The last byte of a row is only partly used.
      {1, 10, {{"\0\xB1\xC0", 3}, {"\0\x00\x40", 3}}, {1, 0, 1, 1, 0, 0, 0, 1, 1, 1,
                                                       0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {2, 3, {{"\0\x6C", 2}}, {1, 2, 3}},
      {4, 3, {{"\0\xF1\xA0", 3}, {"\0\x0E\x50", 3}}, {15, 1, 10, 0, 14, 5}},
      {8, 2, {{"\0\x05\x0F", 3}}, {5, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Depth);
    // Depths 1, 2 and 4 get a full palette of 2, 4 or 16 entries; depth 8 also stops at 16, since
    // its row uses no index above 15.
    const auto image = DecodePng(PalettePng(c.Width, c.Depth, 1 << std::min(c.Depth, 4), c.Rows));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width, c.Width);
    EXPECT_EQ(image->Height, int(c.Rows.size()));
    std::vector<uint32_t> expected;
    for (const int index : c.Indexes) expected.push_back(Entry(index));
    EXPECT_EQ(image->Rgb, expected);
  }
}

TEST(PngReader, RefusesWhatItCannotShowRight) {
  struct Case {
    const char* What;
    std::string Png;
  };
  // The first two reuse the valid 6C row: its last index, 3, lies just past a palette of three
  // entries.
  const Case cases[] = {
      {"an index past the palette", PalettePng(3, 2, 3, {{"\0\x6C", 2}})},
      {"no palette", PalettePng(3, 2, 0, {{"\0\x6C", 2}})},
      {"a filtered row", PalettePng(2, 8, 16, {{"\x01\x05\x0F", 3}})},
  };
  for (const Case& c : cases) EXPECT_FALSE(DecodePng(c.Png)) << c.What;
}

}  // namespace
}  // namespace vantile
