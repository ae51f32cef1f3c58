// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls: where each sits in the first version's 622 x 464 client area, and
// how its edges follow a window that is made larger.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vantile {

// The client area the window first opens with, which is also the smallest it takes.
inline constexpr int BaseClientWidth = 622;
inline constexpr int BaseClientHeight = 464;

// A control's rectangle in the client area, in pixels.
struct PixelRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;

  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// What an edge of a control moves with as the client area grows beyond the base size: nothing,
// the file panel's share of the extra width (for left and right edges), or all of the extra width
// or height.
enum class Follows : uint8_t { Nothing, FilePanel, Window };

struct EdgeAnchors {
  Follows Left = Follows::Nothing;
  Follows Top = Follows::Nothing;
  Follows Right = Follows::Nothing;
  Follows Bottom = Follows::Nothing;
};

struct ControlPlace {
  std::string_view Name;  // the control's object name
  PixelRect Base;         // in the base client area
  EdgeAnchors Anchors;
};

// Every control of the window, the file panel's among them, by name.
std::span<const ControlPlace> WindowControls();

// How much wider than at the base size the file panel is in a client area wider by extra_width:
// a quarter of it, until the file list shows names of about 40 characters.
int FilePanelGrowth(int extra_width);

// The control's place in a client area of width x height; one smaller than the base size gives
// the base places.
PixelRect PlaceIn(const ControlPlace& control, int width, int height);

}  // namespace vantile
