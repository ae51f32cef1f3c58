// SPDX-License-Identifier: GPL-3.0-or-later
// What the status line says of the cursor's row while the canvas has the focus: the bytes the row
// takes as Play would send it, against the chosen client's limit.
#pragma once

#include <string>

#include "artfile/art_writer.h"
#include "model/art_buffer.h"
#include "model/save_region.h"
#include "platform/cell_pos.h"
#include "play/client_kind.h"
#include "selection/smart_region_watch.h"

namespace vantile {

struct RowNote {
  std::string Text;   // empty: nothing to say
  bool Over = false;  // longer than the client sends whole, for the warning colour
  friend bool operator==(const RowNote&, const RowNote&) = default;
};

// "Row 12: 245 of 395 bytes for WeeChat", "Row 12: 722 of 395 bytes for WeeChat, too long to
// send whole" (Over), "Row 60: not in the region Play sends", or nothing for a row outside the
// picture. The row is region's columns of it written with codes.
RowNote PlayRowNote(const TArtPicture& picture, const TGridRect& region, int row, ClientKind client,
                    CodeWriting codes);

// The note for the cursor's row of the live picture as the next Play writes it: the smart
// region's columns with SmartSel on, else SaveRegion's, in the setup's writing, for the client
// DDEServ names. One row is written per note, whatever the picture's size.
class RowCounter {
 public:
  RowNote Note(CellPos cursor);

 private:
  SmartRegionWatch smart_;
};

}  // namespace vantile
