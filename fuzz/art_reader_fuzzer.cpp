// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes, in both modes: the reader must not crash, must leave only palette colours in the
// picture, and characters that its encoding holds (bytes in a Bytes picture, Unicode scalar
// values in a Utf8 one), and must give the same picture however the bytes arrive in blocks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "artfile/art_reader.h"
#include "model/art_buffer.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantile;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t block = size > 0 ? 1 + data[0] % 7 : 1;
  // ANSI art as its SAUCE record may set it up: any width, iCE colours or not; its 256 and 24-bit
  // colours as the nearest of 16 or of 99.
  AnsiOptions options;
  if (size > 1) {
    options.Width = 1 + data[1] % 160;
    options.IceColors = (data[0] & 0x80) != 0;
    options.Colors = (data[0] & 0x40) != 0 ? ColorDepth::NinetyNine : ColorDepth::Sixteen;
  }
  for (const ArtMode mode : {ArtMode::Irc, ArtMode::Ansi}) {
    MemorySource whole(bytes);
    static TArtPicture picture;
    ParseArt(whole, mode, picture, options);
    const char32_t last = picture.Encoding == TextEncoding::Bytes ? 0xFF : 0x10FFFF;
    Check(!picture.ByteOrderMark || picture.Encoding == TextEncoding::Utf8);
    Check(picture.Cols() >= ArtCols && picture.Cols() <= MaxArtCols);
    Check(picture.Rows() >= ArtRows && picture.Rows() <= MaxArtRows);
    for (const TArtCell& cell : picture.Cells()) {
      // IRC text keeps every colour a code names; ANSI art has 16 unless it was asked for 99.
      const bool sixteen = mode == ArtMode::Ansi && options.Colors == ColorDepth::Sixteen;
      const uint8_t colors = sixteen ? BaseColorCount : CellColorCount;
      Check(cell.Fore < colors && cell.Back < colors);
      Check(cell.Ch <= last && (cell.Ch < 0xD800 || cell.Ch > 0xDFFF));
    }
    MemorySource pieces(bytes, block);
    static TArtPicture in_pieces;
    ParseArt(pieces, mode, in_pieces, options);
    Check(in_pieces == picture);
  }
  return 0;
}
