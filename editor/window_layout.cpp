// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's table of control places and the rule that moves their edges.
#include "editor/window_layout.h"

#include <algorithm>
#include <array>

namespace vantile {
namespace {

constexpr Follows No = Follows::Nothing;
constexpr Follows Panel = Follows::FilePanel;
constexpr Follows All = Follows::Window;

// The title stretches across; the file panel widens with its share, its list also grows down and
// the Width field, the Save As button and the name field stay at the bottom; the canvas takes the
// rest of the room, with the status line under it; the right column keeps its place to the right
// and bottom edges.
constexpr EdgeAnchors Title{No, No, All, No};
constexpr EdgeAnchors PanelTop{No, No, Panel, No};
constexpr EdgeAnchors FileList{No, No, Panel, All};
constexpr EdgeAnchors PanelBottom{No, All, Panel, All};
constexpr EdgeAnchors PanelBottomLabel{No, All, No, All};
constexpr EdgeAnchors Canvas{Panel, No, All, All};
constexpr EdgeAnchors UnderCanvas{Panel, All, All, All};
constexpr EdgeAnchors RightColumn{All, All, All, All};

constexpr std::array<ControlPlace, 20> Controls{{
    {"pnTitulo", {8, 8, 605, 33}, Title},
    {"cmbDrives", {8, 48, 113, 19}, PanelTop},
    {"lbDirs", {8, 68, 113, 117}, PanelTop},
    {"lbArqs", {8, 188, 113, 185}, FileList},
    // The Width of the next ANSI load, between the file list and Save As.
    {"bgWidth", {8, 380, 40, 13}, PanelBottomLabel},
    {"dfWidth", {49, 376, 72, 21}, PanelBottom},
    {"pbGrava", {8, 400, 113, 29}, PanelBottom},
    {"dfNome", {8, 432, 113, 21}, PanelBottom},
    {"dg1", {128, 48, 381, 383}, Canvas},
    {"pnStatus", {128, 433, 381, 20}, UnderCanvas},
    {"pbHideCaret", {516, 48, 97, 29}, RightColumn},
    {"pbUndo", {516, 80, 97, 29}, RightColumn},
    {"pbNew", {516, 112, 97, 29}, RightColumn},
    {"cg1", {517, 146, 96, 160}, RightColumn},
    {"pbMoreColors", {516, 308, 97, 26}, RightColumn},
    {"bgDelay", {520, 340, 45, 13}, RightColumn},
    {"dfDelay", {563, 336, 49, 21}, RightColumn},
    {"pbPlay", {516, 360, 97, 29}, RightColumn},
    {"pbConfig", {516, 392, 97, 29}, RightColumn},
    {"pbExit", {516, 424, 97, 29}, RightColumn},
}};

// The file list then is 240 pixels wide.
constexpr int MaxFilePanelGrowth = 127;

int Shift(Follows follows, int window_growth, int panel_growth) {
  switch (follows) {
    case Follows::Nothing:
      return 0;
    case Follows::FilePanel:
      return panel_growth;
    case Follows::Window:
      return window_growth;
  }
  return 0;
}

}  // namespace

std::span<const ControlPlace> WindowControls() { return Controls; }

int FilePanelGrowth(int extra_width) { return std::clamp(extra_width / 4, 0, MaxFilePanelGrowth); }

PixelRect PlaceIn(const ControlPlace& control, int width, int height) {
  const int across = std::max(0, width - BaseClientWidth);
  const int down = std::max(0, height - BaseClientHeight);
  const int panel = FilePanelGrowth(across);
  const PixelRect& base = control.Base;
  const EdgeAnchors& anchors = control.Anchors;
  const int left = base.Left + Shift(anchors.Left, across, panel);
  const int right = base.Left + base.Width + Shift(anchors.Right, across, panel);
  const int top = base.Top + Shift(anchors.Top, down, panel);
  const int bottom = base.Top + base.Height + Shift(anchors.Bottom, down, panel);
  return {left, top, right - left, bottom - top};
}

}  // namespace vantile
