#include "artfile/color_text.h"

#include <gtest/gtest.h>

#include <string>

#include "art_fixtures.h"

namespace vantile {
namespace {

using namespace testing_art;

TEST(ParseColorPairTest, Table) {
  const struct {
    std::string text;
    uint8_t fore;
    uint8_t back;
  } cases[] = {
      // From red on aqua.
      {"", kBlack, kWhite},
      {"4", kRed, kAqua},
      {"04", kRed, kAqua},
      {"4,12", kRed, kBlue},
      {"04,5", kRed, kMaroon},
      {"1,234", kBlack, kTeal},
      {"12,34", kBlue, kNavy},
      {",5", kRed, kMaroon},
      {"4,", kRed, kAqua},
      // Every number names a colour, modulo 16.
      {"16", kWhite, kAqua},
      {"99", kGreen, kAqua},
      {"234", kTeal, kAqua},
      {"12345678901234567890123456789012345678901", kMaroon, kAqua},
      {"1" + std::string(40, '0') + "4", kRed, kAqua},
      {"3," + std::string(500, '9'), kGreen, kSilver},
      // Escape text in place of digits: the leading digits count, the rest is ignored.
      {"1;31", kBlack, kAqua},
      {"[2", kWhite, kAqua},
      {"7,12;5,3", kOlive, kBlue},
  };
  for (const auto& c : cases) {
    uint8_t fore = kRed;
    uint8_t back = kAqua;
    ParseColorPair(c.text, fore, back);
    EXPECT_EQ(fore, c.fore) << c.text;
    EXPECT_EQ(back, c.back) << c.text;
  }
}

TEST(ColorTextTest, CompleteAtTwoDigitsOrFiveBytesWithTheComma) {
  const struct {
    std::string text;
    bool has_comma;
    bool complete;
  } cases[] = {
      {"", false, false},    {"1", false, false},   {"12", false, true},
      {"123", false, false}, {"1,", true, false},   {"1,23", true, false},
      {"1,234", true, true}, {"12,34", true, true}, {"12,345", true, false},
      {",", true, false},    {"1,2,3", true, true}, {std::string(99, '1'), false, false},
  };
  for (const auto& c : cases) {
    ColorText text;
    for (const char ch : c.text) text.Append(static_cast<uint8_t>(ch));
    EXPECT_EQ(text.Empty(), c.text.empty()) << c.text;
    EXPECT_EQ(text.HasComma(), c.has_comma) << c.text;
    EXPECT_EQ(text.Complete(), c.complete) << c.text;
  }
}

}  // namespace
}  // namespace vantile
