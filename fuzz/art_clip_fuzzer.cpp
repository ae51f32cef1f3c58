// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the clipboard's cells and as its text: a clip that unpacks must be sound and pack
// back to the same bytes; text must read into a clip within the picture whose cells it can hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "artfile/clip_text.h"
#include "editor/clipboard_cells.h"
#include "model/palette.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckCells(const vantile::ArtClip& clip) {
  using namespace vantile;
  Check(clip.Cols >= 0 && clip.Cols <= MaxArtCols && clip.Rows >= 0 && clip.Rows <= MaxArtRows);
  Check(clip.Cells.size() == static_cast<size_t>(clip.Cols) * static_cast<size_t>(clip.Rows));
  const char32_t last = clip.Encoding == TextEncoding::Bytes ? 0xFF : 0x10FFFF;
  for (const TArtCell& cell : clip.Cells) {
    Check(cell.Fore < CellColorCount && cell.Back < CellColorCount);
    Check(cell.Ch <= last && (cell.Ch < 0xD800 || cell.Ch > 0xDFFF));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantile;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const auto clip = UnpackClip(bytes)) {
    CheckCells(*clip);
    Check(!clip->Empty());
    Check(PackClip(*clip) == bytes);
  }
  CheckCells(ClipFromText(bytes));
  return 0;
}
