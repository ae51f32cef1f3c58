// SPDX-License-Identifier: GPL-3.0-or-later
// The characters' mirror images and quarter turns: pairs and rings of shapes, and the box-drawing
// block worked out from the lines each character draws.
#include "editor/character_turns.h"

#include <array>
#include <string_view>
#include <utility>

namespace vantile {
namespace {

using CharPair = std::pair<char32_t, char32_t>;

// Characters that a mirror across the middle column turns into each other (box drawing aside).
constexpr CharPair ColumnPairs[] = {
    {U'/', U'\\'},          {U'(', U')'}, {U'[', U']'},
    {U'{', U'}'},           {U'<', U'>'}, {U'\u00AB', U'\u00BB'},  // « »
    {U'\u2039', U'\u203A'},                                        // ‹ ›
    {U'\u258C', U'\u2590'},                                        // ▌ ▐
    {U'\u258F', U'\u2595'},                                        // ▏ ▕
    {U'\u2596', U'\u2597'},                                        // ▖ ▗
    {U'\u2598', U'\u259D'},                                        // ▘ ▝
    {U'\u2599', U'\u259F'},                                        // ▙ ▟
    {U'\u259B', U'\u259C'},                                        // ▛ ▜
    {U'\u259A', U'\u259E'},                                        // ▚ ▞
    {U'\u2571', U'\u2572'},                                        // ╱ ╲
    {U'\u25C4', U'\u25BA'},                                        // ◄ ►
    {U'\u25C0', U'\u25B6'},                                        // ◀ ▶
    {U'\u25C2', U'\u25B8'},                                        // ◂ ▸
    {U'\u25C1', U'\u25B7'},                                        // ◁ ▷
    {U'\u2190', U'\u2192'},                                        // ← →
    {U'\u2196', U'\u2197'},                                        // ↖ ↗
    {U'\u2199', U'\u2198'},                                        // ↙ ↘
    {U'\u2310', U'\u00AC'},                                        // ⌐ ¬
};

// Characters that a mirror across the middle row turns into each other (box drawing aside).
constexpr CharPair RowPairs[] = {
    {U'/', U'\\'},          {U'\u2580', U'\u2584'},  // ▀ ▄
    {U'\u2594', U'\u2581'},                          // ▔ ▁
    {U'\u2596', U'\u2598'},                          // ▖ ▘
    {U'\u2597', U'\u259D'},                          // ▗ ▝
    {U'\u2599', U'\u259B'},                          // ▙ ▛
    {U'\u259F', U'\u259C'},                          // ▟ ▜
    {U'\u259A', U'\u259E'},                          // ▚ ▞
    {U'\u2571', U'\u2572'},                          // ╱ ╲
    {U'\u25B2', U'\u25BC'},                          // ▲ ▼
    {U'\u25B4', U'\u25BE'},                          // ▴ ▾
    {U'\u25B3', U'\u25BD'},                          // △ ▽
    {U'\u2191', U'\u2193'},                          // ↑ ↓
    {U'\u2196', U'\u2199'},                          // ↖ ↙
    {U'\u2197', U'\u2198'},                          // ↗ ↘
};

// What a quarter turn clockwise makes of each character of a ring: the next one, the last turning
// into the first. Rings of two are shapes that a half turn gives back.
constexpr std::array<std::u32string_view, 13> TurnRings{{
    U"\u258C\u2580\u2590\u2584",  // ▌ ▀ ▐ ▄
    U"\u258F\u2594\u2595\u2581",  // ▏ ▔ ▕ ▁
    U"\u2598\u259D\u2597\u2596",  // ▘ ▝ ▗ ▖
    U"\u259B\u259C\u259F\u2599",  // ▛ ▜ ▟ ▙
    U"\u259A\u259E",              // ▚ ▞
    U"\u25B2\u25BA\u25BC\u25C4",  // ▲ ► ▼ ◄
    U"\u25B4\u25B8\u25BE\u25C2",  // ▴ ▸ ▾ ◂
    U"\u25B3\u25B7\u25BD\u25C1",  // △ ▷ ▽ ◁
    U"\u2191\u2192\u2193\u2190",  // ↑ → ↓ ←
    U"\u2196\u2197\u2198\u2199",  // ↖ ↗ ↘ ↙
    U"\u2194\u2195",              // ↔ ↕
    U"/\\",
    U"-|",
}};

// The box-drawing block U+2500-U+257F as the lines each character draws from the middle of its
// cell: up, right, down and left, each none (space), light (l), heavy (h) or double (d). The
// diagonals draw none of these and are mirrored as pairs.
constexpr char32_t BoxFirst = 0x2500;
constexpr std::array<std::string_view, 128> BoxArms{{
    " l l", " h h", "l l ", "h h ", " l l", " h h", "l l ", "h h ",  // U+2500 ─━│┃┄┅┆┇
    " l l", " h h", "l l ", "h h ", " ll ", " hl ", " lh ", " hh ",  // U+2508 ┈┉┊┋┌┍┎┏
    "  ll", "  lh", "  hl", "  hh", "ll  ", "lh  ", "hl  ", "hh  ",  // U+2510 ┐┑┒┓└┕┖┗
    "l  l", "l  h", "h  l", "h  h", "lll ", "lhl ", "hll ", "llh ",  // U+2518 ┘┙┚┛├┝┞┟
    "hlh ", "hhl ", "lhh ", "hhh ", "l ll", "l lh", "h ll", "l hl",  // U+2520 ┠┡┢┣┤┥┦┧
    "h hl", "h lh", "l hh", "h hh", " lll", " llh", " hll", " hlh",  // U+2528 ┨┩┪┫┬┭┮┯
    " lhl", " lhh", " hhl", " hhh", "ll l", "ll h", "lh l", "lh h",  // U+2530 ┰┱┲┳┴┵┶┷
    "hl l", "hl h", "hh l", "hh h", "llll", "lllh", "lhll", "lhlh",  // U+2538 ┸┹┺┻┼┽┾┿
    "hlll", "llhl", "hlhl", "hllh", "hhll", "llhh", "lhhl", "hhlh",  // U+2540 ╀╁╂╃╄╅╆╇
    "lhhh", "hlhh", "hhhl", "hhhh", " l l", " h h", "l l ", "h h ",  // U+2548 ╈╉╊╋╌╍╎╏
    " d d", "d d ", " dl ", " ld ", " dd ", "  ld", "  dl", "  dd",  // U+2550 ═║╒╓╔╕╖╗
    "ld  ", "dl  ", "dd  ", "l  d", "d  l", "d  d", "ldl ", "dld ",  // U+2558 ╘╙╚╛╜╝╞╟
    "ddd ", "l ld", "d dl", "d dd", " dld", " ldl", " ddd", "ld d",  // U+2560 ╠╡╢╣╤╥╦╧
    "dl l", "dd d", "ldld", "dldl", "dddd", " ll ", "  ll", "l  l",  // U+2568 ╨╩╪╫╬╭╮╯
    "ll  ", "    ", "    ", "    ", "   l", "l   ", " l  ", "  l ",  // U+2570 ╰╱╲╳╴╵╶╷
    "   h", "h   ", " h  ", "  h ", " h l", "l h ", " l h", "h l ",  // U+2578 ╸╹╺╻╼╽╾╿
}};

// The dashed lines and the arcs look like the plain lines and corners with the same arms: each
// turns only into its own kind.
enum class BoxKind { Plain, TripleDash, QuadrupleDash, DoubleDash, Arc, Diagonal };

BoxKind KindOf(char32_t ch) {
  if (ch >= 0x2504 && ch <= 0x2507) return BoxKind::TripleDash;
  if (ch >= 0x2508 && ch <= 0x250B) return BoxKind::QuadrupleDash;
  if (ch >= 0x254C && ch <= 0x254F) return BoxKind::DoubleDash;
  if (ch >= 0x256D && ch <= 0x2570) return BoxKind::Arc;
  if (ch >= 0x2571 && ch <= 0x2573) return BoxKind::Diagonal;
  return BoxKind::Plain;
}

bool IsBoxDrawing(char32_t ch) { return ch >= BoxFirst && ch < BoxFirst + BoxArms.size(); }

// The box-drawing character of ch's kind whose arms are ch's, each arm i taken from arm from[i];
// ch itself when no character draws them.
char32_t WithArmsFrom(char32_t ch, const std::array<int, 4>& from) {
  const std::string_view arms = BoxArms[ch - BoxFirst];
  const char moved[4] = {arms[from[0]], arms[from[1]], arms[from[2]], arms[from[3]]};
  const std::string_view wanted(moved, 4);
  const BoxKind kind = KindOf(ch);
  for (size_t i = 0; i < BoxArms.size(); ++i) {
    const auto other = static_cast<char32_t>(BoxFirst + i);
    if (BoxArms[i] == wanted && KindOf(other) == kind) return other;
  }
  return ch;
}

template <size_t N>
char32_t Swapped(char32_t ch, const CharPair (&pairs)[N]) {
  for (const auto& [one, other] : pairs) {
    if (ch == one) return other;
    if (ch == other) return one;
  }
  return ch;
}

// The arms are kept up, right, down, left: which old arm each new one is.
constexpr std::array<int, 4> ColumnsMirrored{0, 3, 2, 1};
constexpr std::array<int, 4> RowsMirrored{2, 1, 0, 3};
constexpr std::array<int, 4> TurnedClockwise{3, 0, 1, 2};  // what was left points up

}  // namespace

char32_t MirroredCharacter(char32_t ch, Mirroring mirrored) {
  if (IsBoxDrawing(ch) && KindOf(ch) != BoxKind::Diagonal) {
    if (mirrored.Columns) ch = WithArmsFrom(ch, ColumnsMirrored);
    if (mirrored.Rows) ch = WithArmsFrom(ch, RowsMirrored);
    return ch;
  }
  if (mirrored.Columns) ch = Swapped(ch, ColumnPairs);
  if (mirrored.Rows) ch = Swapped(ch, RowPairs);
  return ch;
}

char32_t TurnedCharacter(char32_t ch) {
  if (IsBoxDrawing(ch) && KindOf(ch) != BoxKind::Diagonal) {
    return WithArmsFrom(ch, TurnedClockwise);
  }
  if (ch == U'\u2571' || ch == U'\u2572') return ch == U'\u2571' ? U'\u2572' : U'\u2571';
  for (const std::u32string_view ring : TurnRings) {
    const size_t at = ring.find(ch);
    if (at != std::u32string_view::npos) return ring[(at + 1) % ring.size()];
  }
  return ch;
}

}  // namespace vantile
