// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/character_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/code_page.h"
#include "model/utf8.h"

namespace vantile {
namespace {

// The picker opens with the art's pages, in this order, each holding only its own characters.
TEST(CharacterPages, TheArtsPagesComeFirst) {
  // Ranges holds inclusive first and last code points in the order the page shows them. Where it
  // is empty, the loop below checks only the name and the count.
  struct Page {
    std::string_view Name;
    size_t Count;
    std::vector<std::pair<char32_t, char32_t>> Ranges;
  };
  // Counts follow from the ranges: blocks and shades are 0x20 + 0x10 = 48, shapes and arrows 0x60
  // + 0x70 = 208. U+25A0 to U+25AF sit on both pages, so pages may share characters.
  const Page pages[] = {
      {"CP437", 256, {}},
      {"Blocks and shades", 48, {{0x2580, 0x259F}, {0x25A0, 0x25AF}}},
      {"Box drawing", 128, {{0x2500, 0x257F}}},
      {"Braille", 256, {{0x2800, 0x28FF}}},
      {"Geometric shapes and arrows", 208, {{0x25A0, 0x25FF}, {0x2190, 0x21FF}}},
  };
  for (size_t page = 0; page < std::size(pages); ++page) {
    EXPECT_EQ(CharacterPageName(page), pages[page].Name);
    const std::vector<char32_t> characters = CharacterPageCharacters(page);
    EXPECT_EQ(characters.size(), pages[page].Count) << pages[page].Name;
    std::vector<char32_t> expected;
    for (const auto& [first, last] : pages[page].Ranges) {
      for (char32_t ch = first; ch <= last; ++ch) expected.push_back(ch);
    }
    if (!expected.empty()) {
      EXPECT_EQ(characters, expected) << pages[page].Name;
    }
  }
  // CP437 by byte, as a DOS screen shows each: the pictures of the control codes too.
  const std::vector<char32_t> cp437 = CharacterPageCharacters(0);
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(cp437[static_cast<size_t>(byte)], Cp437ScreenChar(static_cast<uint8_t>(byte)));
  }
  // Literal values pin the table itself, since the loop above would still pass if the page and
  // Cp437ScreenChar were wrong in the same way.
  EXPECT_EQ(cp437[2], U'\u263B');
  EXPECT_EQ(cp437[0x10], U'\u25BA');
  EXPECT_EQ(cp437[0x7F], U'\u2302');
  EXPECT_EQ(cp437[0xDB], U'\u2588');
}

// Then every block of the plane, in order, none overlapping, none of surrogates or private use.
TEST(CharacterPages, EveryBlockOfThePlaneFollows) {
  const auto blocks = UnicodeBlocks();
  // Blocks start at page 5, after the art's pages. A wrong count stops the test here, before the
  // loop relies on 5 + i.
  ASSERT_EQ(CharacterPageCount(), 5 + blocks.size());
  EXPECT_EQ(blocks.front().Name, "Basic Latin");
  EXPECT_EQ(blocks.back().Name, "Specials");
  // Lowest code point the next block may start at. A gap before a block is allowed, an overlap or
  // a step backwards is not.
  char32_t next = 0;
  for (size_t i = 0; i < blocks.size(); ++i) {
    const UnicodeBlock& block = blocks[i];
    EXPECT_GE(block.First, next) << block.Name;
    EXPECT_LE(block.First, block.Last) << block.Name;
    EXPECT_LE(block.Last, 0xFFFFu);
    EXPECT_TRUE(IsScalarValue(block.First) && IsScalarValue(block.Last)) << block.Name;
    EXPECT_FALSE(block.First <= 0xE000 && block.Last >= 0xE000) << block.Name;
    next = block.Last + 1;
    EXPECT_EQ(CharacterPageName(5 + i), block.Name);
    const std::vector<char32_t> characters = CharacterPageCharacters(5 + i);
    // Both ends count, hence the + 1. This one is an assertion because front() and back() on an
    // empty vector are undefined.
    ASSERT_EQ(characters.size(), block.Last - block.First + 1) << block.Name;
    EXPECT_EQ(characters.front(), block.First);
    EXPECT_EQ(characters.back(), block.Last);
    // A character that is also on an art page still maps to its block's page: U+2588 is on page 1,
    // yet gives Block Elements.
    EXPECT_EQ(BlockPageOf(block.First), 5 + i);
    EXPECT_EQ(BlockPageOf(block.Last), 5 + i);
  }
  EXPECT_EQ(CharacterPageName(*BlockPageOf(U'\u2665')), "Miscellaneous Symbols");
  EXPECT_EQ(CharacterPageName(*BlockPageOf(U'\u2588')), "Block Elements");
  // Private use and code points above U+FFFF have no block page.
  EXPECT_EQ(BlockPageOf(0xE123), std::nullopt);
  EXPECT_EQ(BlockPageOf(0x1F600), std::nullopt);
  EXPECT_TRUE(CharacterPageCharacters(CharacterPageCount()).empty());
}

// With a U+ prefix in either case, hex digits name a scalar value, so a surrogate or anything past
// U+10FFFF gives nothing. Without it the text must be exactly one character: "U" and "+" stand for
// themselves, while "2665" is four characters and gives nothing.
TEST(CharacterPages, TheFieldTakesACodePointOrTheCharacter) {
  const struct {
    std::string Text;
    std::optional<char32_t> Found;
  } cases[] = {
      {"U+2665", U'\u2665'},
      {"u+2588", U'\u2588'},
      {" U+41 ", U'A'},
      {"U+00e9", U'\u00E9'},
      {"U+1F600", 0x1F600},
      {"\u2665", U'\u2665'},
      {"x", U'x'},
      {"+", U'+'},
      {"U", U'U'},
      {"U+", std::nullopt},
      {"U+D800", std::nullopt},
      {"U+110000", std::nullopt},
      {"U+1234567", std::nullopt},
      {"U+12G4", std::nullopt},
      {"2665", std::nullopt},
      {"ab", std::nullopt},
      {"\u2665\u2665", std::nullopt},
      {"\xE2\x99", std::nullopt},
      {"\xFF", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(CharacterOfField(c.Text), c.Found) << c.Text;
  // Pads to four hex digits and grows to five when the value needs it.
  EXPECT_EQ(CodePointText(U'A'), "U+0041");
  EXPECT_EQ(CodePointText(0x1F600), "U+1F600");
}

}  // namespace
}  // namespace vantile
