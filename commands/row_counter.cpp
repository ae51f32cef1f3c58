// SPDX-License-Identifier: GPL-3.0-or-later
// The cursor's row counted as Play sends it.
#include "commands/row_counter.h"

#include "commands/play_limits.h"
#include "settings/settings.h"

namespace vantile {

// Sets the bytes that one row takes as Play writes it against the client's line limit.
// RowCounter::Note gathers the live picture, the region and the settings, and PlayRowNote does the
// counting and words the note.
RowNote PlayRowNote(const TArtPicture& picture, const TGridRect& region, int row, ClientKind client,
                    CodeWriting codes) {
  if (row < 0 || row >= picture.Rows()) return {};
  const std::string name = "Row " + std::to_string(row + 1);
  const TGridRect inside = ClipToPicture(region, picture.Cols(), picture.Rows());
  // The columns are tested too: a clipped region with Left beyond Right has nothing to send in
  // this row.
  if (row < inside.Top || row > inside.Bottom || inside.Left > inside.Right) {
    return {name + ": not in the region Play sends", false};
  }
  const size_t bytes = SentBytes(PlayRowText(picture, region, row, codes));
  const int limit = PlayLineLimit(client);
  // A row of exactly the limit still fits: with a limit of 395, 395 bytes pass and 396 set Over.
  const bool over = bytes > static_cast<size_t>(limit);
  std::string text = name + ": " + std::to_string(bytes) + " of " + std::to_string(limit) +
                     " bytes for " + std::string(ClientKindName(client));
  if (over) text += ", too long to send whole";
  return {text, over};
}

RowNote RowCounter::Note(CellPos cursor) {
  // Tested first, so that a cursor outside the picture never asks for the smart region.
  if (!ArtBuffer.Contains(cursor.Col, cursor.Row)) return {};
  const TGridRect region = Settings.SmartSel ? smart_.Region() : SaveRegion;
  return PlayRowNote(ArtBuffer, region, cursor.Row, PlayClientKind(), PlayCodeWriting());
}

}  // namespace vantile
