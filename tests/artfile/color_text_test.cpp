#include "artfile/color_text.h"

#include <gtest/gtest.h>

#include <string>

#include "art_fixtures.h"

namespace vantile {
namespace {

using namespace testing_art;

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
      {"1,234", Black, Teal},
      {"12,34", Blue, Navy},
      {",5", Red, Maroon},
      {"4,", Red, Aqua},
      // Every number names a colour, modulo 16.
      {"16", White, Aqua},
      {"99", Green, Aqua},
      {"234", Teal, Aqua},
      {"12345678901234567890123456789012345678901", Maroon, Aqua},
      {"1" + std::string(40, '0') + "4", Red, Aqua},
      {"3," + std::string(500, '9'), Green, Silver},
      // Escape text in place of digits: the leading digits count, the rest is ignored.
      {"1;31", Black, Aqua},
      {"[2", White, Aqua},
      {"7,12;5,3", Olive, Blue},
  };
  for (const auto& c : cases) {
    uint8_t fore = Red;
    uint8_t back = Aqua;
    ParseColorPair(c.Text, fore, back);
    EXPECT_EQ(fore, c.Fore) << c.Text;
    EXPECT_EQ(back, c.Back) << c.Text;
  }
}

TEST(ColorTextTest, CompleteAtTwoDigitsOrFiveBytesWithTheComma) {
  const struct {
    std::string Text;
    bool HasComma;
    bool Complete;
  } cases[] = {
      {"", false, false},    {"1", false, false},   {"12", false, true},
      {"123", false, false}, {"1,", true, false},   {"1,23", true, false},
      {"1,234", true, true}, {"12,34", true, true}, {"12,345", true, false},
      {",", true, false},    {"1,2,3", true, true}, {std::string(99, '1'), false, false},
  };
  for (const auto& c : cases) {
    ColorText text;
    for (const char ch : c.Text) text.Append(static_cast<uint8_t>(ch));
    EXPECT_EQ(text.Empty(), c.Text.empty()) << c.Text;
    EXPECT_EQ(text.HasComma(), c.HasComma) << c.Text;
    EXPECT_EQ(text.Complete(), c.Complete) << c.Text;
  }
}

}  // namespace
}  // namespace vantile
