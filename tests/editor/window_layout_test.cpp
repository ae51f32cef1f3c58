// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vantile {
namespace {

using Places = std::map<std::string, PixelRect, std::less<>>;

Places PlacesIn(int width, int height) {
  Places places;
  for (const ControlPlace& control : WindowControls()) {
    places[std::string(control.Name)] = PlaceIn(control, width, height);
  }
  return places;
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
         b.Top < a.Top + a.Height;
}

// At the base size, and at anything smaller, every control keeps its base place.
TEST(WindowLayoutTest, TheBaseSizeKeepsEveryBasePlace) {
  for (const auto& [width, height] :
       {std::pair{BaseClientWidth, BaseClientHeight}, std::pair{300, 200}}) {
    for (const ControlPlace& control : WindowControls()) {
      EXPECT_EQ(PlaceIn(control, width, height), control.Base) << control.Name << " " << width;
    }
  }
  // Only the height grew: the file panel keeps its width.
  EXPECT_EQ(PlacesIn(BaseClientWidth - 1, 900).at("lbArqs"), (PixelRect{8, 188, 113, 621}));
}

// Grown to 1000 x 700: the right column keeps its distance to the right and bottom edges, the
// canvas and the file list take the room, the title stretches across.
TEST(WindowLayoutTest, ALargerWindowMovesTheRightColumnAndGrowsTheCanvasAndTheFileList) {
  const Places base = PlacesIn(BaseClientWidth, BaseClientHeight);
  const Places grown = PlacesIn(1000, 700);
  const int panel = FilePanelGrowth(1000 - BaseClientWidth);
  EXPECT_EQ(panel, 94);
  for (const char* name : {"pbHideCaret", "pbUndo", "pbNew", "cg1", "pbMoreColors", "bgDelay",
                           "dfDelay", "pbPlay", "pbConfig", "pbExit"}) {
    const PixelRect& was = base.at(name);
    EXPECT_EQ(grown.at(name), (PixelRect{was.Left + 378, was.Top + 236, was.Width, was.Height}))
        << name;
  }
  EXPECT_EQ(grown.at("pnTitulo"), (PixelRect{8, 8, 983, 33}));
  EXPECT_EQ(grown.at("dg1"), (PixelRect{128 + 94, 48, 381 + 378 - 94, 383 + 236}));
  EXPECT_EQ(grown.at("pnStatus"), (PixelRect{128 + 94, 433 + 236, 381 + 378 - 94, 20}));
  EXPECT_EQ(grown.at("cmbDrives"), (PixelRect{8, 48, 113 + 94, 19}));
  EXPECT_EQ(grown.at("lbDirs"), (PixelRect{8, 68, 113 + 94, 117}));
  EXPECT_EQ(grown.at("lbArqs"), (PixelRect{8, 188, 113 + 94, 185 + 236}));
  EXPECT_EQ(grown.at("bgWidth"), (PixelRect{8, 380 + 236, 40, 13}));
  EXPECT_EQ(grown.at("dfWidth"), (PixelRect{49, 376 + 236, 72 + 94, 21}));
  EXPECT_EQ(grown.at("pbGrava"), (PixelRect{8, 400 + 236, 113 + 94, 29}));
  EXPECT_EQ(grown.at("dfNome"), (PixelRect{8, 432 + 236, 113 + 94, 21}));
}

// However large the window, controls apart at the base size keep apart (the label "Delay:" reaches
// under its field from the start) and inside it, the gaps between the file panel, the canvas and
// the right column stay, and the file panel stops growing at 240 pixels.
TEST(WindowLayoutTest, ControlsNeverOverlapAndTheFilePanelStopsGrowing) {
  const Places base = PlacesIn(BaseClientWidth, BaseClientHeight);
  for (const auto& [width, height] :
       {std::pair{BaseClientWidth, BaseClientHeight}, std::pair{623, 465}, std::pair{1000, 700},
        std::pair{1920, 1080}, std::pair{3840, 2160}}) {
    const Places places = PlacesIn(width, height);
    for (auto a = places.begin(); a != places.end(); ++a) {
      const PixelRect& rect = a->second;
      EXPECT_GE(rect.Left, 8) << a->first << " " << width;
      EXPECT_LE(rect.Left + rect.Width, width - 8) << a->first << " " << width;
      EXPECT_LE(rect.Top + rect.Height, height - 11) << a->first << " " << height;
      for (auto b = std::next(a); b != places.end(); ++b) {
        if (Overlap(base.at(a->first), base.at(b->first))) continue;
        EXPECT_FALSE(Overlap(rect, b->second)) << a->first << " and " << b->first << " " << width;
      }
    }
    const PixelRect& list = places.at("lbArqs");
    const PixelRect& canvas = places.at("dg1");
    EXPECT_EQ(canvas.Left - (list.Left + list.Width), 7) << width;
    EXPECT_EQ(places.at("pbExit").Left - (canvas.Left + canvas.Width), 7) << width;
    EXPECT_LE(list.Width, 240) << width;
  }
  EXPECT_EQ(PlacesIn(1920, 1080).at("lbArqs").Width, 240);
  EXPECT_EQ(FilePanelGrowth(-50), 0);
}

// The file panel's share moves only left and right edges.
TEST(WindowLayoutTest, NoControlFollowsTheFilePanelDown) {
  for (const ControlPlace& control : WindowControls()) {
    EXPECT_NE(control.Anchors.Top, Follows::FilePanel) << control.Name;
    EXPECT_NE(control.Anchors.Bottom, Follows::FilePanel) << control.Name;
  }
}

}  // namespace
}  // namespace vantile
