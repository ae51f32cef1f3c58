// SPDX-License-Identifier: GPL-3.0-or-later
// Both readings at once, byte by byte, over the reader's own cell placing.
#include "tests/artfile/slow_irc_reader.h"

#include <memory>
#include <optional>
#include <utility>

#include "artfile/cell_reader.h"
#include "model/utf8.h"

namespace vantile {
namespace {

// The next byte, with false at the end.
bool Next(ByteSource& source, uint8_t& byte) { return source.Next(byte); }

constexpr uint8_t LineFeedByte = 10;
constexpr uint8_t NulByte = 0;

// After a UTF-8 byte-order mark every byte counts as UTF-8, and what is not reads as U+FFFD.
void ReadUtf8(ByteSource& source, CellReader& reader) {
  Utf8Decoder decoder;
  uint8_t byte = 0;
  while (Next(source, byte)) {
    char32_t c = 0;
    Utf8Decoder::Step step = decoder.Push(byte, c);
    if (step == Utf8Decoder::Step::CutBefore) {
      if (!reader.Feed(ReplacementCharacter)) return;
      step = decoder.Push(byte, c);
    }
    if (step == Utf8Decoder::Step::Bad && !reader.Feed(ReplacementCharacter)) return;
    if (step == Utf8Decoder::Step::Char && !reader.Feed(c)) return;
    if (reader.RestOfLinePlacesNothing() && !decoder.Pending() &&
        !source.SkipUntil(LineFeedByte, NulByte)) {
      break;
    }
  }
  if (decoder.Pending()) reader.Feed(ReplacementCharacter);
}

// UTF-16 in the byte order of its mark, from the byte read ahead after the mark if there is one; a
// lone surrogate reads as U+FFFD, and so does a last odd byte.
void ReadUtf16(ByteSource& source, const uint8_t* ahead, CellReader& reader, bool big_endian) {
  char32_t high = 0;  // a high surrogate waiting for its low one
  uint8_t first = 0;
  while (ahead ? (first = *std::exchange(ahead, nullptr), true) : Next(source, first)) {
    uint8_t second = 0;
    if (!Next(source, second)) {
      if (high) reader.Feed(ReplacementCharacter);
      reader.Feed(ReplacementCharacter);
      return;
    }
    const char32_t unit = big_endian ? (first << 8 | second) : (second << 8 | first);
    char32_t c = unit;
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      c = high ? 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00) : ReplacementCharacter;
      high = 0;
    } else {
      if (high) {
        high = 0;
        if (!reader.Feed(ReplacementCharacter)) return;
      }
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        high = unit;
        continue;
      }
    }
    if (!reader.Feed(c)) return;
  }
  if (high) reader.Feed(ReplacementCharacter);
}

// Any other file is read twice at once from its first byte above ASCII: as bytes into the picture,
// and as UTF-8 into a second picture for as long as the bytes are well-formed UTF-8. Where the
// picture ends (its last row, a NUL, the end) the file is UTF-8 when it held at least one
// multi-byte character and nothing else above ASCII; below it, the bytes reading alone counts the
// rows left out, which are the same in both. So neither the file nor its first lines are kept,
// and a file that never leaves ASCII is read once. Gives the reading kept.
ArtReading ReadBytesOrUtf8(ByteSource& source, const uint8_t* head, size_t head_size,
                           CellReader& bytes_reader, TArtPicture& picture) {
  std::unique_ptr<TArtPicture> utf8_picture;
  std::optional<CellReader> utf8_reader;
  Utf8Decoder decoder;
  bool utf8_possible = true;
  bool multi_byte = false;

  const auto feed = [&](uint8_t byte) {
    const bool inside = !bytes_reader.BelowThePicture();
    if (inside && utf8_possible && byte >= 0x80 && !utf8_reader) {
      utf8_picture = std::make_unique<TArtPicture>(picture);
      utf8_reader = bytes_reader.CopyInto(*utf8_picture);
    }
    const bool more = bytes_reader.Feed(byte);
    // What ended the text is not part of it.
    if (inside && utf8_reader && utf8_possible && more) {
      char32_t c = 0;
      switch (decoder.Push(byte, c)) {
        case Utf8Decoder::Step::More:
          break;
        case Utf8Decoder::Step::Char:
          multi_byte = multi_byte || c >= 0x80;
          utf8_reader->Feed(c);
          break;
        default:
          utf8_possible = false;
      }
    }
    return more;
  };
  const auto decide = [&] {
    bytes_reader.Finish();
    if (!utf8_reader || !utf8_possible || decoder.Pending() || !multi_byte) {
      bytes_reader.FitPicture();
      return bytes_reader.Reading();
    }
    utf8_reader->Finish();
    utf8_reader->TakeRowsBelow(bytes_reader);
    utf8_reader->FitPicture();
    picture = std::move(*utf8_picture);
    picture.Encoding = TextEncoding::Utf8;
    return utf8_reader->Reading();
  };

  try {
    bool more = true;
    for (size_t i = 0; i < head_size && more; ++i) more = feed(head[i]);
    // A line that runs past the last column is passed over to its end once both readings are
    // past it (a UTF-8 character is one column, its bytes three); below the picture, at once.
    const auto past = [&] {
      return bytes_reader.RestOfLinePlacesNothing() &&
             (bytes_reader.BelowThePicture() || !utf8_reader || !utf8_possible ||
              (utf8_reader->RestOfLinePlacesNothing() && !decoder.Pending()));
    };
    uint8_t byte = 0;
    while (more && Next(source, byte)) {
      more = feed(byte);
      if (more && past() && !source.SkipUntil(LineFeedByte, NulByte)) break;
    }
  } catch (...) {
    decide();  // the picture as far as it was read
    throw;
  }
  return decide();
}

}  // namespace

ArtReading ReadIrcArtSlowly(ByteSource& source, TArtPicture& picture, Sizing sizing,
                            SizeBounds bounds) {
  if (sizing == Sizing::ToText) picture.Resize(bounds.Least.Cols, bounds.Least.Rows, BlankCell);
  ClearArt(picture);
  CellReader reader(picture, sizing, bounds);
  // An open code takes effect and the picture takes its size, also when reading fails half-way.
  const auto finish = [&] {
    reader.Finish();
    reader.FitPicture();
    return reader.Reading();
  };

  // Up to three bytes decide whether a byte-order mark leads.
  uint8_t head[3] = {};
  size_t head_size = 0;
  while (head_size < 3 && Next(source, head[head_size])) ++head_size;

  if (head_size == 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) {
    picture.Encoding = TextEncoding::Utf8;
    picture.ByteOrderMark = true;
    try {
      ReadUtf8(source, reader);
    } catch (...) {
      finish();
      throw;
    }
    return finish();
  }
  if (head_size >= 2 &&
      ((head[0] == 0xFF && head[1] == 0xFE) || (head[0] == 0xFE && head[1] == 0xFF))) {
    picture.Encoding = TextEncoding::Utf8;
    const bool big_endian = head[0] == 0xFE;
    const uint8_t* ahead = head_size == 3 ? &head[2] : nullptr;
    try {
      ReadUtf16(source, ahead, reader, big_endian);
    } catch (...) {
      finish();
      throw;
    }
    return finish();
  }
  return ReadBytesOrUtf8(source, head, head_size, reader, picture);
}

}  // namespace vantile
