// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes, in either mode: the reader must not crash, must leave only palette colours in the
// picture, and characters that its encoding holds (bytes in a Bytes picture, Unicode scalar
// values in a Utf8 one), and must give the same picture however the bytes arrive in blocks. IRC
// text must read as the slow reading reads it (both ways at once, byte by byte), sized to the
// text and into a picture of a fixed size.
// Pictures are sized to the text within smaller bounds than the editor's, as its every edge is
// reached and passed: each run goes through every cell several times, and two million cells would
// take most of the time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "artfile/art_reader.h"
#include "model/art_buffer.h"
#include "tests/artfile/slow_irc_reader.h"

namespace {

constexpr vantile::SizeBounds Bounds{{20, 10}, {60, 30}};

void Check(bool condition) {
  if (!condition) std::abort();
}

// Only palette colours and characters of the picture's encoding. Its loops over every cell are
// no coverage worth tracing.
__attribute__((no_sanitize("coverage"))) void CheckCells(const vantile::TArtPicture& picture,
                                                         uint8_t colors) {
  using namespace vantile;
  const char32_t last = picture.Encoding == TextEncoding::Bytes ? 0xFF : 0x10FFFF;
  for (const TArtCell& cell : picture.Cells()) {
    Check(cell.Fore < colors && cell.Back < colors);
    Check(cell.Ch <= last && (cell.Ch < 0xD800 || cell.Ch > 0xDFFF));
  }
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
    options.Colors = (data[0] & 0x20) != 0 ? ColorDepth::NinetyNine : ColorDepth::Sixteen;
  }
  // One mode a run, chosen by the first byte like the other choices: a mutation there switches.
  const ArtMode mode = size > 0 && (data[0] & 0x40) ? ArtMode::Ansi : ArtMode::Irc;
  MemorySource whole(bytes);
  static TArtPicture picture;
  const ArtReading reading = ParseArt(whole, mode, picture, options, Sizing::ToText, Bounds);
  Check(!picture.ByteOrderMark || picture.Encoding == TextEncoding::Utf8);
  Check(picture.Cols() >= Bounds.Least.Cols && picture.Cols() <= Bounds.Largest.Cols);
  Check(picture.Rows() >= Bounds.Least.Rows && picture.Rows() <= Bounds.Largest.Rows);
  // IRC text keeps every colour a code names; ANSI art has 16 unless it was asked for 99.
  const bool sixteen = mode == ArtMode::Ansi && options.Colors == ColorDepth::Sixteen;
  CheckCells(picture, sixteen ? BaseColorCount : CellColorCount);
  MemorySource pieces(bytes, block);
  static TArtPicture in_pieces;
  ParseArt(pieces, mode, in_pieces, options, Sizing::ToText, Bounds);
  Check(in_pieces == picture);
  if (mode == ArtMode::Irc) {
    MemorySource slow_source(bytes, block);
    static TArtPicture slow;
    const ArtReading slow_reading = ReadIrcArtSlowly(slow_source, slow, Sizing::ToText, Bounds);
    Check(slow == picture && slow_reading == reading);
    // A fixed size, of the bounds' least, whatever the picture read before it was.
    static TArtPicture fixed;
    static TArtPicture slow_fixed;
    fixed = TArtPicture(Bounds.Least.Cols, Bounds.Least.Rows);
    slow_fixed = fixed;
    MemorySource fixed_source(bytes);
    MemorySource slow_fixed_source(bytes);
    const ArtReading fixed_reading =
        ParseArt(fixed_source, mode, fixed, options, Sizing::Fixed, Bounds);
    Check(ReadIrcArtSlowly(slow_fixed_source, slow_fixed, Sizing::Fixed, Bounds) == fixed_reading);
    Check(slow_fixed == fixed);
  }
  return 0;
}
