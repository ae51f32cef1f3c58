// SPDX-License-Identifier: GPL-3.0-or-later
// The palette: the colours that a cell's palette indexes stand for, as a value that everything
// which draws cells is handed.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>

namespace vantile {

// A Windows COLORREF: 0x00BBGGRR.
using TColorRef = uint32_t;

constexpr uint8_t RedOf(TColorRef c) { return c & 0xFF; }
constexpr uint8_t GreenOf(TColorRef c) { return (c >> 8) & 0xFF; }
constexpr uint8_t BlueOf(TColorRef c) { return (c >> 16) & 0xFF; }

// Palette indexes by name, for code that writes pictures of its own (tests, the examples).
namespace palette {
enum : uint8_t {
  Black,
  Maroon,
  Green,
  Olive,
  Navy,
  Purple,
  Teal,
  Silver,
  Gray,
  Red,
  Lime,
  Yellow,
  Blue,
  Fuchsia,
  Aqua,
  White,
};
}  // namespace palette

// How many colours a cell's Fore and Back choose from, whichever palette shows them: the picture
// and its files keep indexes 0-15, so another palette changes how a picture looks, never what it
// holds.
inline constexpr uint8_t CellColorCount = 16;

// The colours that indexes stand for, index 0 first. Copied and compared as a whole, so that a
// view can be handed another palette and tell whether it really is another.
class ColorPalette {
 public:
  // Every colour that an IRC colour code can name, 0-98.
  static constexpr size_t MaxColors = 99;

  // From 1 to MaxColors colours; any other number throws std::length_error (in a constant, it
  // does not compile).
  explicit constexpr ColorPalette(std::span<const TColorRef> colors) : count_(colors.size()) {
    if (colors.empty() || colors.size() > MaxColors) {
      throw std::length_error("a palette holds 1 to 99 colours");
    }
    std::copy(colors.begin(), colors.end(), colors_.begin());
  }
  constexpr ColorPalette(std::initializer_list<TColorRef> colors)
      : ColorPalette(std::span<const TColorRef>(colors.begin(), colors.size())) {}

  constexpr size_t Size() const { return count_; }
  // For an index below Size().
  constexpr TColorRef operator[](size_t index) const { return colors_[index]; }
  constexpr TColorRef& operator[](size_t index) { return colors_[index]; }
  // Any index: those past the palette wrap round, so that no cell's index reads outside it.
  constexpr TColorRef Color(size_t index) const { return colors_[index % count_]; }

  constexpr const TColorRef* begin() const { return colors_.data(); }
  constexpr const TColorRef* end() const { return colors_.data() + count_; }

  friend constexpr bool operator==(const ColorPalette& a, const ColorPalette& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  std::array<TColorRef, MaxColors> colors_{};
  size_t count_;
};

// The palette shown unless another is chosen: 16 colours in the colour picker's order.
inline constexpr ColorPalette ArtPalette{
    0x00000000,  // 0 black
    0x00000080,  // 1 maroon
    0x00008000,  // 2 green
    0x00008080,  // 3 olive
    0x00800000,  // 4 navy
    0x00800080,  // 5 purple
    0x00808000,  // 6 teal
    0x00C0C0C0,  // 7 silver
    0x00808080,  // 8 gray
    0x000000FF,  // 9 red
    0x0000FF00,  // 10 lime
    0x0000FFFF,  // 11 yellow
    0x00FF0000,  // 12 blue
    0x00FF00FF,  // 13 fuchsia
    0x00FFFF00,  // 14 aqua
    0x00FFFFFF,  // 15 white
};

}  // namespace vantile
