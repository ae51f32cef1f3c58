// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/code_page.h"

#include <gtest/gtest.h>

#include <set>

namespace vantile {
namespace {

// Checks the two conversions between stored bytes and shown characters from both sides. A table
// pins chosen bytes to their characters, a loop takes all 256 bytes to a character and back, and a
// last table starts from typed characters, some of which no byte stores. A control byte can be
// reached by its picture symbol as well as by the raw control character: 27 comes back from both.
TEST(CodePage, ShowsBytesAsWindows1252) {
  const struct {
    uint8_t Byte;
    char32_t Shown;
  } cases[] = {
      {'A', U'A'},       {' ', U' '},       {0x80, U'€'},      {0x85, U'…'},      {0x8A, U'Š'},
      {0x95, U'•'},      {0x99, U'™'},      {0x9F, U'Ÿ'},      {0xA0, U'\u00A0'}, {0xB0, U'°'},
      {0xDB, U'Û'},      {0xFF, U'ÿ'},      {0x00, U'␀'},      {0x03, U'␃'},      {0x1B, U'␛'},
      {0x1F, U'␟'},      {0x7F, U'␡'},      {0x81, U'\uFFFD'}, {0x8D, U'\uFFFD'}, {0x8F, U'\uFFFD'},
      {0x90, U'\uFFFD'}, {0x9D, U'\uFFFD'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ByteToChar(c.Byte), c.Shown) << int(c.Byte);
  }
}

TEST(CodePage, EveryByteWithACharacterTypesBackToItself) {
  std::set<char32_t> shown;
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<uint8_t>(b);
    const char32_t c = ByteToChar(byte);
    EXPECT_NE(c, 0u);
    shown.insert(c);
    // U+FFFD stands for several bytes, so it cannot lead back to one of them.
    if (c == U'\uFFFD') {
      EXPECT_TRUE(HasStandInGlyph(byte)) << b;
      continue;
    }
    EXPECT_EQ(CharToByte(c), byte) << b;
    EXPECT_EQ(HasStandInGlyph(byte), b < 0x20 || b == 0x7F) << b;
  }
  // 251 characters of their own plus one shared U+FFFD make 252.
  EXPECT_EQ(shown.size(), 256u - 4);  // only the five undefined bytes share their stand-in
}

TEST(CodePage, TypedCharacters) {
  const struct {
    char32_t Typed;
    std::optional<uint8_t> Stored;
  } cases[] = {
      {U'\x1B', 27},
      {U'\x01', 1},
      {U'\n', 10},
      {U'\x7F', 127},
      {U'é', 0xE9},
      {U'€', 0x80},
      {U'Ÿ', 0x9F},
      {U'\u0081', std::nullopt},
      {U'\u0100', std::nullopt},
      {U'☺', std::nullopt},
      {U'\uFFFD', std::nullopt},
      {U'\U0001F600', std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(CharToByte(c.Typed), c.Stored) << unsigned(c.Typed);
}

}  // namespace
}  // namespace vantile
