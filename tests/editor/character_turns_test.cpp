// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/character_turns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vantile {
namespace {

constexpr Mirroring LeftRight{.Columns = true};
constexpr Mirroring TopBottom{.Rows = true};
constexpr Mirroring Both{.Columns = true, .Rows = true};

std::string Hex(char32_t ch) { return "U+" + std::to_string(static_cast<uint32_t>(ch)); }

TEST(CharacterTurnsTest, MirrorsFaceTheOtherWay) {
  const struct {
    char32_t Ch;
    Mirroring Mirror;
    char32_t Mirrored;
  } cases[] = {
      {U'\u258C', LeftRight, U'\u2590'},  // ▌ ▐
      {U'\u2580', TopBottom, U'\u2584'},  // ▀ ▄
      {U'\u2580', LeftRight, U'\u2580'},
      {U'\u25C4', LeftRight, U'\u25BA'},  // ◄ ►
      {U'\u25C4', TopBottom, U'\u25C4'},
      {U'\u25B2', TopBottom, U'\u25BC'},  // ▲ ▼
      {U'\u25B2', LeftRight, U'\u25B2'},
      {U'\u2190', LeftRight, U'\u2192'},  // ← →
      {U'\u2196', Both, U'\u2198'},       // ↖ ↘
      {U'\u2310', LeftRight, U'\u00AC'},  // ⌐ ¬
      {U'/', LeftRight, U'\\'},
      {U'/', TopBottom, U'\\'},
      {U'(', LeftRight, U')'},
      {U'[', LeftRight, U']'},
      {U'{', TopBottom, U'{'},
      {U'\u250C', LeftRight, U'\u2510'},  // ┌ ┐
      {U'\u250C', TopBottom, U'\u2514'},  // ┌ └
      {U'\u250C', Both, U'\u2518'},       // ┌ ┘
      {U'\u251C', LeftRight, U'\u2524'},  // ├ ┤
      {U'\u252C', TopBottom, U'\u2534'},  // ┬ ┴
      {U'\u2554', LeftRight, U'\u2557'},  // ╔ ╗
      {U'\u2560', LeftRight, U'\u2563'},  // ╠ ╣
      {U'\u2552', LeftRight, U'\u2555'},  // ╒ ╕ (double across, single down)
      {U'\u2552', TopBottom, U'\u2558'},  // ╒ ╘
      {U'\u251E', TopBottom, U'\u251F'},  // ┞ ┟ (heavy up becomes heavy down)
      {U'\u257C', LeftRight, U'\u257E'},  // ╼ ╾
      {U'\u2574', LeftRight, U'\u2576'},  // ╴ ╶
      {U'\u256D', LeftRight, U'\u256E'},  // ╭ ╮ stays an arc
      {U'\u2500', TopBottom, U'\u2500'},  // ─
      {U'\u2504', LeftRight, U'\u2504'},  // ┄ stays dashed
      {U'\u2571', LeftRight, U'\u2572'},  // ╱ ╲
      {U'\u253C', Both, U'\u253C'},       // ┼
      {U'\u2599', LeftRight, U'\u259F'},  // ▙ ▟
      {U'x', Both, U'x'},
      {U'\u2591', Both, U'\u2591'},  // ░
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MirroredCharacter(c.Ch, c.Mirror), c.Mirrored)
        << Hex(c.Ch) << " " << c.Mirror.Columns << c.Mirror.Rows;
  }
}

TEST(CharacterTurnsTest, AQuarterTurnClockwiseTurnsTheShape) {
  const struct {
    char32_t Ch;
    char32_t Turned;
  } cases[] = {
      {U'\u258C', U'\u2580'},  // ▌ to ▀: the left half goes up
      {U'\u2580', U'\u2590'},  // ▀ to ▐
      {U'\u2590', U'\u2584'},  // ▐ to ▄
      {U'\u2584', U'\u258C'},  // ▄ to ▌
      {U'\u258F', U'\u2594'},  // ▏ to ▔
      {U'\u2598', U'\u259D'},  // ▘ to ▝
      {U'\u259B', U'\u259C'},  // ▛ to ▜
      {U'\u259A', U'\u259E'},  // ▚ to ▞
      {U'\u2500', U'\u2502'},  // ─ to │
      {U'\u2550', U'\u2551'},  // ═ to ║
      {U'\u250C', U'\u2510'},  // ┌ to ┐
      {U'\u2510', U'\u2518'},  // ┐ to ┘
      {U'\u2518', U'\u2514'},  // ┘ to └
      {U'\u251C', U'\u252C'},  // ├ to ┬
      {U'\u2554', U'\u2557'},  // ╔ to ╗
      {U'\u2560', U'\u2566'},  // ╠ to ╦
      {U'\u2552', U'\u2556'},  // ╒ to ╖: the double line across goes down
      {U'\u2504', U'\u2506'},  // ┄ to ┆
      {U'\u256D', U'\u256E'},  // ╭ to ╮
      {U'\u257C', U'\u257D'},  // ╼ to ╽
      {U'\u2571', U'\u2572'},  // ╱ to ╲
      {U'/', U'\\'},
      {U'-', U'|'},
      {U'\u25B2', U'\u25BA'},  // ▲ to ►
      {U'\u25C4', U'\u25B2'},  // ◄ to ▲
      {U'\u2191', U'\u2192'},  // ↑ to →
      // What no character draws turned stays: a lower quarter, shades, letters, the full block.
      {U'\u2582', U'\u2582'},
      {U'\u2592', U'\u2592'},
      {U'\u2588', U'\u2588'},
      {U'\u253C', U'\u253C'},
      {U'A', U'A'},
      {U'(', U'('},
  };
  for (const auto& c : cases) EXPECT_EQ(TurnedCharacter(c.Ch), c.Turned) << Hex(c.Ch);
}

// Over the whole Basic Multilingual Plane: each mirror twice and four quarter turns give every
// character back, so no character is lost or doubled; in the box-drawing and block elements a half
// turn is the two mirrors at once.
TEST(CharacterTurnsTest, MirrorsTwiceAndFourTurnsAreTheIdentity) {
  for (char32_t ch = 0; ch <= 0xFFFF; ++ch) {
    for (const Mirroring mirror : {LeftRight, TopBottom, Both}) {
      ASSERT_EQ(MirroredCharacter(MirroredCharacter(ch, mirror), mirror), ch) << Hex(ch);
    }
    const char32_t half = TurnedCharacter(TurnedCharacter(ch));
    ASSERT_EQ(TurnedCharacter(TurnedCharacter(half)), ch) << Hex(ch);
    if (ch >= 0x2500 && ch <= 0x259F) {
      ASSERT_EQ(half, MirroredCharacter(ch, Both)) << Hex(ch);
    }
  }
}

// Every box-drawing character but the crosses and the diagonal cross faces a way, so a mirror or a
// turn changes all the others that have such a character.
TEST(CharacterTurnsTest, EveryBoxCornerAndTeeTurns) {
  int turned = 0;
  for (char32_t ch = 0x2500; ch <= 0x257F; ++ch) {
    if (TurnedCharacter(ch) != ch) ++turned;
  }
  // 128 characters; stay: the crosses ┼ ╋ ╬ and the diagonal cross ╳.
  EXPECT_EQ(turned, 124);
}

}  // namespace
}  // namespace vantile
