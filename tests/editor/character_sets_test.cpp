// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/character_sets.h"

#include <gtest/gtest.h>

#include <string>

namespace vantile {
namespace {

// Keys count from 1, actions from 0. Ctrl chooses a set and Shift with it adds ten, so
// Ctrl+Shift+F10 is 9 + 10 = 19. Shift alone, Alt in a combination, and keys outside F1 to F10
// give no action.
TEST(CharacterSets, TheFKeysTypeAndChooseSets) {
  using Kind = FKeyAction::Kind;
  const struct {
    int FKey;
    ShiftState Shift;
    std::optional<FKeyAction> Action;
  } cases[] = {
      {1, {}, FKeyAction{Kind::Type, 0}},
      {10, {}, FKeyAction{Kind::Type, 9}},
      {1, {.Ctrl = true}, FKeyAction{Kind::ChooseSet, 0}},
      {10, {.Ctrl = true}, FKeyAction{Kind::ChooseSet, 9}},
      {1, {.Shift = true, .Ctrl = true}, FKeyAction{Kind::ChooseSet, 10}},
      {10, {.Shift = true, .Ctrl = true}, FKeyAction{Kind::ChooseSet, 19}},
      {1, {.Shift = true}, std::nullopt},
      {1, {.Alt = true}, std::nullopt},
      {1, {.Ctrl = true, .Alt = true}, std::nullopt},
      {11, {}, std::nullopt},
      {0, {.Ctrl = true}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FKeyActionFor(c.FKey, c.Shift), c.Action)
        << "F" << c.FKey << " shift " << c.Shift.Shift << " ctrl " << c.Shift.Ctrl << " alt "
        << c.Shift.Alt;
  }
  // The reverse mapping: set 10 is 10 - 10 + 1, so F1 with Shift.
  EXPECT_EQ(SetKeyText(0), "Ctrl+F1");
  EXPECT_EQ(SetKeyText(9), "Ctrl+F10");
  EXPECT_EQ(SetKeyText(10), "Ctrl+Shift+F1");
  EXPECT_EQ(SetKeyText(19), "Ctrl+Shift+F10");
}

// A set goes to the settings file as its ten characters in UTF-8 and comes back the same; what
// a text lacks, or cannot give, is the fallback's.
TEST(CharacterSets, ASetIsItsTextAndBack) {
  // Each fallback digit equals its position, so a digit in a result shows which place fell back.
  const CharacterSet fallback{U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9'};
  const CharacterSet blocks{U'\u2591', U'\u2592', U'\u2593', U'\u2588', U'\u2580',
                            U'\u2584', U'\u258C', U'\u2590', U'\u25A0', U'\u00B7'};
  EXPECT_EQ(CharacterSetText(blocks), "░▒▓█▀▄▌▐■·");
  EXPECT_EQ(CharacterSetOf(CharacterSetText(blocks), fallback), blocks);
  EXPECT_EQ(CharacterSetOf("abc", fallback),
            (CharacterSet{U'a', U'b', U'c', U'3', U'4', U'5', U'6', U'7', U'8', U'9'}));
  // A character that cannot be in a set still uses up its place: the space is place 1, \x01 place
  // 3 and \xFF place 4, so c lands in place 5. Everything after g, the tenth, is dropped. The
  // literal is split because the hex escape would otherwise take in the letters c to f.
  EXPECT_EQ(CharacterSetOf("a b\x01\xFF"
                           "cdefghijklm",
                           fallback),
            (CharacterSet{U'a', U'1', U'b', U'3', U'4', U'c', U'd', U'e', U'f', U'g'}));
  for (const char32_t ch : {U' ', U'\t', U'\x7F', U'\u0085', U'\u00A0', char32_t{0xD800}}) {
    EXPECT_FALSE(CanBeInSet(ch)) << static_cast<unsigned>(ch);
  }
  // '!', '~' and U+00A1 lie right beside refused characters, so they pin the edges.
  for (const char32_t ch : {U'!', U'~', U'\u00A1', U'\u2665', char32_t{0x1F600}}) {
    EXPECT_TRUE(CanBeInSet(ch)) << static_cast<unsigned>(ch);
  }
}

}  // namespace
}  // namespace vantile
