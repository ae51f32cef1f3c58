// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/fixed_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vantile {
namespace {

using namespace std::string_literals;

TEST(FixedTextTest, EveryStoreKeepsTheFirstBytesUpToTheCapacity) {
  const struct {
    std::string Value;
    std::string Kept;
  } cases[] = {
      {"", ""},
      {"250", "250"},
      {"1234567890", "1234567890"},
      {"12345678901", "1234567890"},
      // Bytes, not characters of some encoding: a NUL and 8-bit bytes count as one each.
      {"\xE9t\xE9\0x\xFF-4567890"s, "\xE9t\xE9\0x\xFF-456"s},
  };
  for (const auto& c : cases) {
    FixedText<10> assigned;
    assigned = c.Value;
    EXPECT_EQ(assigned.Str(), c.Kept) << c.Value;
    EXPECT_EQ(FixedText<10>(c.Value).Str(), c.Kept) << c.Value;
  }
  FixedText<3> text(std::string_view("abc"));
  text = "defgh";
  EXPECT_EQ(text, "def");
}

}  // namespace
}  // namespace vantile
