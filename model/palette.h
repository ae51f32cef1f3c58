// SPDX-License-Identifier: GPL-3.0-or-later
// The palette: the colours that a cell's palette indexes stand for, as a value that everything
// which draws cells is handed.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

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

// A cell's Fore and Back are colour indexes 0-98: 0-15 the 16 colours of the colour picker, in
// its order; 16-98 the extended IRC colours, each the index of its own IRC colour number. Another
// palette changes how a picture looks, never what it holds.
inline constexpr uint8_t BaseColorCount = 16;
inline constexpr uint8_t CellColorCount = 99;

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

constexpr TColorRef ColorRefOfRgb(uint32_t rgb) {
  return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

// The extended colours 16-98 as 0xRRGGBB, drawn alike in every palette: the table mIRC 7.51
// brought in and WeeChat, irssi, HexChat and The Lounge share, as the extended colour proposal
// lists it (anti.teamidiot.de/static/nei/*/extended_mirc_color_proposal.html).
// clang-format off
inline constexpr std::array<uint32_t, CellColorCount - BaseColorCount> ExtendedColorsRgb{
    0x470000, 0x472100, 0x474700, 0x324700, 0x004700, 0x00472c, 0x004747, 0x002747, 0x000047,
    0x2e0047, 0x470047, 0x47002a, 0x740000, 0x743a00, 0x747400, 0x517400, 0x007400, 0x007449,
    0x007474, 0x004074, 0x000074, 0x4b0074, 0x740074, 0x740045, 0xb50000, 0xb56300, 0xb5b500,
    0x7db500, 0x00b500, 0x00b571, 0x00b5b5, 0x0063b5, 0x0000b5, 0x7500b5, 0xb500b5, 0xb5006b,
    0xff0000, 0xff8c00, 0xffff00, 0xb2ff00, 0x00ff00, 0x00ffa0, 0x00ffff, 0x008cff, 0x0000ff,
    0xa500ff, 0xff00ff, 0xff0098, 0xff5959, 0xffb459, 0xffff71, 0xcfff60, 0x6fff6f, 0x65ffc9,
    0x6dffff, 0x59b4ff, 0x5959ff, 0xc459ff, 0xff66ff, 0xff59bc, 0xff9c9c, 0xffd39c, 0xffff9c,
    0xe2ff9c, 0x9cff9c, 0x9cffdb, 0x9cffff, 0x9cd3ff, 0x9c9cff, 0xdc9cff, 0xff9cff, 0xff94d3,
    0x000000, 0x131313, 0x282828, 0x363636, 0x4d4d4d, 0x656565, 0x818181, 0x9f9f9f, 0xbcbcbc,
    0xe2e2e2, 0xffffff,
};
// clang-format on

// The 16 colours of the picker, index 0 first as 0xRRGGBB, followed by the extended colours.
constexpr ColorPalette CellPalette(const std::array<uint32_t, BaseColorCount>& base_rgb) {
  std::array<TColorRef, CellColorCount> colors{};
  for (size_t i = 0; i < base_rgb.size(); ++i) colors[i] = ColorRefOfRgb(base_rgb[i]);
  for (size_t i = 0; i < ExtendedColorsRgb.size(); ++i) {
    colors[BaseColorCount + i] = ColorRefOfRgb(ExtendedColorsRgb[i]);
  }
  return ColorPalette(colors);
}

// The palette shown unless another is chosen ("Classic"): the 16 colours of the first version,
// in the colour picker's order.
inline constexpr ColorPalette ArtPalette = CellPalette({
    0x000000,  // 0 black
    0x800000,  // 1 maroon
    0x008000,  // 2 green
    0x808000,  // 3 olive
    0x000080,  // 4 navy
    0x800080,  // 5 purple
    0x008080,  // 6 teal
    0xC0C0C0,  // 7 silver
    0x808080,  // 8 gray
    0xFF0000,  // 9 red
    0x00FF00,  // 10 lime
    0xFFFF00,  // 11 yellow
    0x0000FF,  // 12 blue
    0xFF00FF,  // 13 fuchsia
    0x00FFFF,  // 14 aqua
    0xFFFFFF,  // 15 white
});

// The 16 colours as mIRC 7 draws them, so that a picture looks as the channel will show it:
// olive is mIRC's orange (IRC 7), and the greys and the bright colours are a little off.
inline constexpr ColorPalette MircPalette = CellPalette({
    0x000000,  // 0 black, IRC 1
    0x7F0000,  // 1 maroon, IRC 5
    0x009300,  // 2 green, IRC 3
    0xFC7F00,  // 3 olive: orange, IRC 7
    0x00007F,  // 4 navy, IRC 2
    0x9C009C,  // 5 purple, IRC 6
    0x009393,  // 6 teal, IRC 10
    0xD2D2D2,  // 7 silver, IRC 15
    0x7F7F7F,  // 8 gray, IRC 14
    0xFF0000,  // 9 red, IRC 4
    0x00FC00,  // 10 lime, IRC 9
    0xFFFF00,  // 11 yellow, IRC 8
    0x0000FC,  // 12 blue, IRC 12
    0xFF00FF,  // 13 fuchsia, IRC 13
    0x00FFFF,  // 14 aqua, IRC 11
    0xFFFFFF,  // 15 white, IRC 0
});

// The palettes one can choose, by the names the settings file and vantile-art use.
enum class PaletteChoice : uint8_t { Classic, Mirc };

constexpr const ColorPalette& PaletteOf(PaletteChoice choice) {
  return choice == PaletteChoice::Mirc ? MircPalette : ArtPalette;
}
// "classic" or "mirc".
constexpr std::string_view PaletteChoiceName(PaletteChoice choice) {
  return choice == PaletteChoice::Mirc ? "mirc" : "classic";
}
// Either name, in any case; nothing for any other text.
std::optional<PaletteChoice> ParsePaletteChoice(std::string_view name);

}  // namespace vantile
