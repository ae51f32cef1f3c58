// SPDX-License-Identifier: GPL-3.0-or-later
#include "artfile/color_text.h"

#include <gtest/gtest.h>

#include <string>

#include "art_fixtures.h"

namespace vantile {
namespace {

using namespace testing_art;

// Checks how the text of a colour code becomes a colour pair, and when that text can still grow.
// One table parses finished texts over a known starting pair; the other builds ColorText character
// by character and asks what it would take next.
TEST(ParseColorPairTest, Table) {
  const struct {
    std::string Text;
    uint8_t Fore;
    uint8_t Back;
  } cases[] = {
      // From red on aqua.
      {"", Black, White},
      {"4", Red, Aqua},
      {"04", Red, Aqua},
      {"4,12", Red, Blue},
      {"04,5", Red, Maroon},
      {"4,", Red, Aqua},
      // Two digits on each side at most.
      {"1,234", Black, 23},
      {"123", Blue, Aqua},
      // 99 is the line's start colour (black on white here); 16-98 the extended colours.
      {"99", Black, Aqua},
      {"99,99", Black, White},
      {"16", 16, Aqua},
      {"52,88", 52, 88},
      {"98,97", 98, 97},
      {"15,16", Silver, 16},
      {"99,52", Black, 52},
  };
  for (const auto& c : cases) {
    // Set afresh for each case, because a side the text does not name keeps its value: "4," leaves
    // aqua, while "" resets both.
    uint8_t fore = Red;
    uint8_t back = Aqua;
    ParseColorPair(c.Text, fore, back);
    EXPECT_EQ(fore, c.Fore) << c.Text;
    EXPECT_EQ(back, c.Back) << c.Text;
  }
}

TEST(ColorTextTest, TakesTwoDigitsOnEachSideAndACommaAfterTheFirst) {
  const struct {
    std::string Text;
    bool TakesDigit;
    bool TakesComma;
  } cases[] = {
      {"", true, false},      {"1", true, true},     {"12", false, true},
      {"1,", true, false},    {"1,2", true, false},  {"1,23", false, false},
      {"12,34", false, false},
  };
  for (const auto& c : cases) {
    ColorText text;
    // The answers depend on everything appended so far: after "1" a digit or a comma fits, after
    // "12" only a comma, after "1,23" neither.
    for (const char ch : c.Text) text.Append(static_cast<uint8_t>(ch));
    EXPECT_EQ(text.Empty(), c.Text.empty()) << c.Text;
    EXPECT_EQ(text.TakesDigit(), c.TakesDigit) << c.Text;
    EXPECT_EQ(text.TakesComma(), c.TakesComma) << c.Text;
  }
}

}  // namespace
}  // namespace vantile
