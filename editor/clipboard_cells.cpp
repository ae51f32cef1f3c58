// SPDX-License-Identifier: GPL-3.0-or-later
// The clipboard's packed cells, ours and checked like any outside input, and pasting.
#include "editor/clipboard_cells.h"

#include <algorithm>
#include <array>

#include "model/code_page.h"
#include "model/palette.h"
#include "model/utf8.h"

namespace vantile {
namespace {

constexpr std::string_view ClipMagic = "VCLP";
// A colour takes a byte, so the extended colours fit the first layout: a clip of the 16 alone
// packs as it always did, and a program that knew only the 16 refuses one with more.
constexpr uint8_t ClipVersion = 1;
// Magic, version, cols and rows (16 bits each), encoding.
constexpr size_t HeaderSize = PackedClipHeaderSize;
// Fore, back, code point (32 bits).
constexpr size_t CellSize = 1 + 1 + 4;

void AppendLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint32_t ReadLittleEndian(std::string_view bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  }
  return value;
}

// The byte that MakeUtf8 turns into c, if there is one. CharToByte, made for typing, also gives
// the control pictures (U+2400-U+241F, U+2421) the control bytes they stand for: a pasted picture
// character would turn into a colour code or a line end in the saved file, so it counts only
// when MakeUtf8 gives it back. That also lets the five bytes without a character come back from
// the C1 controls MakeUtf8 turned them into.
std::optional<uint8_t> ByteOf(char32_t c) {
  if (c < 0x100 && ByteToCodePoint(static_cast<uint8_t>(c)) == c) return static_cast<uint8_t>(c);
  const std::optional<uint8_t> byte = CharToByte(c);
  if (byte && ByteToCodePoint(*byte) == c) return byte;
  return std::nullopt;
}

}  // namespace

std::string PackClip(const ArtClip& clip) {
  std::string out;
  const size_t cells =
      clip.Empty() ? 0 : static_cast<size_t>(clip.Cols) * static_cast<size_t>(clip.Rows);
  out.reserve(HeaderSize + cells * CellSize);
  out += ClipMagic;
  out += static_cast<char>(ClipVersion);
  AppendLittleEndian(out, clip.Empty() ? 0 : static_cast<uint32_t>(clip.Cols), 2);
  AppendLittleEndian(out, clip.Empty() ? 0 : static_cast<uint32_t>(clip.Rows), 2);
  out += static_cast<char>(clip.Encoding);
  for (size_t i = 0; i < cells; ++i) {
    const TArtCell& cell = clip.Cells[i];
    char32_t ch = cell.Ch;
    if (clip.Encoding == TextEncoding::Bytes) {
      ch &= 0xFF;
    } else if (!IsScalarValue(ch)) {
      ch = 0xFFFD;
    }
    out += static_cast<char>(cell.Fore);
    out += static_cast<char>(cell.Back);
    AppendLittleEndian(out, ch, 4);
  }
  return out;
}

std::optional<size_t> PackedClipSize(std::string_view head) {
  if (head.size() < HeaderSize || head.substr(0, ClipMagic.size()) != ClipMagic ||
      static_cast<uint8_t>(head[4]) != ClipVersion) {
    return std::nullopt;
  }
  const uint32_t cols = ReadLittleEndian(head, 5, 2);
  const uint32_t rows = ReadLittleEndian(head, 7, 2);
  const auto encoding = static_cast<uint8_t>(head[9]);
  if (cols == 0 || cols > MaxArtCols || rows == 0 || rows > MaxArtRows) return std::nullopt;
  if (encoding != static_cast<uint8_t>(TextEncoding::Bytes) &&
      encoding != static_cast<uint8_t>(TextEncoding::Utf8)) {
    return std::nullopt;
  }
  return HeaderSize + static_cast<size_t>(cols) * rows * CellSize;
}

std::optional<ArtClip> UnpackClip(std::string_view bytes) {
  const std::optional<size_t> size = PackedClipSize(bytes);
  if (!size || bytes.size() != *size) return std::nullopt;
  const uint32_t cols = ReadLittleEndian(bytes, 5, 2);
  const uint32_t rows = ReadLittleEndian(bytes, 7, 2);
  const size_t cells = static_cast<size_t>(cols) * rows;

  ArtClip clip;
  clip.Cols = static_cast<int>(cols);
  clip.Rows = static_cast<int>(rows);
  clip.Encoding = static_cast<TextEncoding>(bytes[9]);
  clip.Cells.reserve(cells);
  for (size_t at = HeaderSize; at < bytes.size(); at += CellSize) {
    const auto fore = static_cast<uint8_t>(bytes[at]);
    const auto back = static_cast<uint8_t>(bytes[at + 1]);
    const char32_t ch = ReadLittleEndian(bytes, at + 2, 4);
    if (fore >= CellColorCount || back >= CellColorCount) return std::nullopt;
    if (clip.Encoding == TextEncoding::Bytes ? ch > 0xFF : !IsScalarValue(ch)) return std::nullopt;
    clip.Cells.push_back({fore, back, ch});
  }
  return clip;
}

uint8_t CommonBackground(const ArtClip& clip) {
  std::array<size_t, CellColorCount> counts{};
  for (const TArtCell& cell : clip.Cells) {
    if (cell.Back < CellColorCount) ++counts[cell.Back];
  }
  return static_cast<uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

TGridRect PasteClip(const ArtClip& clip, CellPos at, PasteMode mode) {
  // In 64 bits, so that no position overflows however far off it is.
  const int64_t left = std::max<int64_t>(at.Col, 0);
  const int64_t top = std::max<int64_t>(at.Row, 0);
  const int64_t right = std::min<int64_t>(int64_t{at.Col} + clip.Cols - 1, ArtBuffer.Cols() - 1);
  const int64_t bottom = std::min<int64_t>(int64_t{at.Row} + clip.Rows - 1, ArtBuffer.Rows() - 1);
  if (clip.Empty() || left > right || top > bottom) return {0, 0, -1, -1};
  const TGridRect written{static_cast<int32_t>(left), static_cast<int32_t>(top),
                          static_cast<int32_t>(right), static_cast<int32_t>(bottom)};
  const auto clip_cell = [&](int col, int row) -> const TArtCell& {
    return clip.At(col - at.Col, row - at.Row);
  };
  // A space on the clip's own background is where a stamp lets the picture show through.
  const uint8_t see_through = CommonBackground(clip);
  const auto kept = [&](const TArtCell& cell) {
    return mode == PasteMode::Transparent && cell.Ch == U' ' && cell.Back == see_through;
  };

  if (ArtBuffer.Encoding == TextEncoding::Bytes && clip.Encoding == TextEncoding::Utf8) {
    bool fits = true;
    for (int row = written.Top; row <= written.Bottom && fits; ++row) {
      for (int col = written.Left; col <= written.Right && fits; ++col) {
        const TArtCell& cell = clip_cell(col, row);
        fits = kept(cell) || ByteOf(cell.Ch).has_value();
      }
    }
    if (!fits) MakeUtf8(ArtBuffer);
  }

  const bool into_bytes = ArtBuffer.Encoding == TextEncoding::Bytes;
  for (int row = written.Top; row <= written.Bottom; ++row) {
    for (int col = written.Left; col <= written.Right; ++col) {
      const TArtCell& cell = clip_cell(col, row);
      if (kept(cell)) continue;
      char32_t ch = cell.Ch;
      if (into_bytes && clip.Encoding == TextEncoding::Utf8) {
        ch = *ByteOf(ch);
      } else if (!into_bytes && clip.Encoding == TextEncoding::Bytes) {
        ch = ByteToCodePoint(static_cast<uint8_t>(ch));
      }
      SetCell(col, row, cell.Fore, cell.Back, ch);
    }
  }
  return written;
}

void BlankRect(const TGridRect& rect, uint8_t fore, uint8_t back) {
  const TGridRect inside = ClipToPicture(rect, ArtBuffer.Cols(), ArtBuffer.Rows());
  for (int row = inside.Top; row <= inside.Bottom; ++row) {
    for (int col = inside.Left; col <= inside.Right; ++col) SetCell(col, row, fore, back, ' ');
  }
}

}  // namespace vantile
