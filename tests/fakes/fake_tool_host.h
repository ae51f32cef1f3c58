// SPDX-License-Identifier: GPL-3.0-or-later
// A canvas as a drawing tool sees it, for the tools' tests: a picture of its own, the picked
// colours to set, and what the tool wrote and said of its overlay.
#pragma once

#include <utility>
#include <vector>

#include "editor/tools/tool_host.h"

namespace vantile {

class FakeToolHost : public ToolHost {
 public:
  explicit FakeToolHost(TArtPicture picture) : Art(std::move(picture)) {}

  PickedColors Colors() const override { return Picked; }
  const TArtPicture& Picture() const override { return Art; }
  void WriteCell(CellPos cell, const TArtCell& value) override {
    Written.push_back(cell);
    SetCell(Art, cell.Col, cell.Row, value.Fore, value.Back, value.Ch);
  }
  void OverlayChanged(CellPos cell) override { OverlayCells.push_back(cell); }

  TArtPicture Art;
  PickedColors Picked{9, 5};
  std::vector<CellPos> Written;  // in the order the tool wrote them
  std::vector<CellPos> OverlayCells;
};

}  // namespace vantile
