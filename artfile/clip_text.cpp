// SPDX-License-Identifier: GPL-3.0-or-later
// The clipboard's text goes through the art writer and reader, so that it is what a saved file
// holds.
#include "artfile/clip_text.h"

#include <memory>

#include "artfile/art_reader.h"
#include "artfile/art_writer.h"
#include "artfile/byte_source.h"
#include "model/code_page.h"

namespace vantile {

std::string ClipText(const ArtClip& clip) {
  if (clip.Empty()) return {};
  // The clip in the top-left corner of a Utf8 picture, for the writer.
  auto picture = std::make_unique<TArtPicture>(clip.Cols, clip.Rows);
  picture->Encoding = TextEncoding::Utf8;
  for (int row = 0; row < clip.Rows; ++row) {
    for (int col = 0; col < clip.Cols; ++col) {
      TArtCell cell = clip.At(col, row);
      if (clip.Encoding == TextEncoding::Bytes)
        cell.Ch = ByteToCodePoint(static_cast<uint8_t>(cell.Ch));
      (*picture)[col][row] = cell;
    }
  }
  return ArtFileText(*picture, {0, 0, clip.Cols - 1, clip.Rows - 1}, CodeWriting::Full,
                     RowEnd::Kept);
}

ArtClip ClipFromText(std::string_view text) {
  MemorySource source(text);
  auto picture = std::make_unique<TArtPicture>();
  const ArtExtent extent = ParseIrcArt(source, *picture);
  return ClipOf(*picture, {0, 0, extent.Cols - 1, extent.Rows - 1});
}

}  // namespace vantile
