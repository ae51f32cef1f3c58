// SPDX-License-Identifier: GPL-3.0-or-later
// A canvas as a drawing tool sees it, for the tools' tests: a picture of its own, the picked
// colours, the options and the brush's character to set, and what the tool wrote and said of its
// overlay.
#pragma once

#include <utility>
#include <vector>

#include "editor/tools/tool_host.h"

namespace vantile {

class FakeToolHost : public ToolHost {
 public:
  explicit FakeToolHost(TArtPicture picture) : Art(std::move(picture)) {}

  PickedColors Colors() const override { return Picked; }
  const ToolOptions& Options() const override { return Chosen; }
  char32_t BrushCharacter() const override { return Character; }
  const TArtPicture& Picture() const override { return Art; }
  void WriteCell(CellPos cell, const TArtCell& value) override {
    Written.push_back(cell);
    SetCell(Art, cell.Col, cell.Row, value.Fore, value.Back, value.Ch);
  }
  void MakePictureUtf8() override {
    MakeUtf8(Art);
    ++Conversions;
  }
  void OverlayChanged(CellPos cell) override { OverlayCells.push_back(cell); }

  TArtPicture Art;
  PickedColors Picked{9, 5};
  ToolOptions Chosen;
  char32_t Character = U' ';
  int Conversions = 0;           // of Art into UTF-8
  std::vector<CellPos> Written;  // in the order the tool wrote them
  std::vector<CellPos> OverlayCells;
};

}  // namespace vantile
