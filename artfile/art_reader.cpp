// SPDX-License-Identifier: GPL-3.0-or-later
// The art reader: the text's encoding, decided once per file, and the colour codes, read as IRC
// clients read them.
#include "artfile/art_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "artfile/cell_reader.h"
#include "artfile/file_extension.h"
#include "model/art_buffer.h"
#include "model/save_region.h"
#include "model/utf8.h"

namespace vantile {
namespace {

// After a load the region names a row below the picture, so that nothing is written until a
// region is chosen again.
constexpr int32_t LoadedRegionRow = 100;

// The next byte, with false at the end.
bool Next(ByteSource& source, uint8_t& byte) { return source.Next(byte); }

constexpr uint8_t LineFeedByte = 10;
constexpr uint8_t NulByte = 0;
constexpr uint8_t CtrlCByte = 3;
// The most characters outside ASCII decoded before they are placed as a run.
constexpr size_t RunLength = 64;
constexpr uint64_t NoLimit = ~uint64_t{0};

// The first byte from text on that is below 0x20, or with ascii also one of 0x80 and above:
// where a run of printable characters ends. Eight bytes at a time: a byte below 0x20 borrows
// in the subtraction and sets its high bit, which only a byte after it can set too.
template <bool Ascii>
const uint8_t* EndOfRun(const uint8_t* text, const uint8_t* end) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t Spaces = 0x2020202020202020;
    constexpr uint64_t HighBits = 0x8080808080808080;
    while (end - text >= 8) {
      uint64_t bytes = 0;
      std::memcpy(&bytes, text, sizeof bytes);
      uint64_t stops = (bytes - Spaces) & ~bytes;
      if (Ascii) stops |= bytes;
      stops &= HighBits;
      if (stops != 0) return text + std::countr_zero(stops) / 8;
      text += 8;
    }
  }
  while (text != end && *text >= ' ' && (!Ascii || *text < 0x80)) ++text;
  return text;
}

// Every byte is a character. Runs of printable bytes are placed at once, and the rest of a line
// that places nothing is passed over. Up to limit, the position where the bytes were read up to
// before.
void ReadAsBytes(ByteSource& source, CellReader& reader, uint64_t limit = NoLimit) {
  for (;;) {
    std::span<const uint8_t> ahead = source.Ahead();
    const uint64_t at = source.Position();
    if (ahead.empty() || at >= limit) return;
    if (limit - at < ahead.size()) ahead = ahead.first(static_cast<size_t>(limit - at));
    const uint8_t* const begin = ahead.data();
    const uint8_t* const end = begin + ahead.size();
    const uint8_t* p = begin;
    bool past = false;
    while (p != end && !past) {
      if (reader.TakesRuns() && !reader.BelowThePicture()) {
        const uint8_t* run = EndOfRun<false>(p, end);
        if (run != p) {
          reader.PlaceRun(p, static_cast<size_t>(run - p));
          p = run;
          past = reader.RestOfLinePlacesNothing();
          continue;
        }
        if (const size_t code = *p == CtrlCByte ? reader.TakeCode(p, end) : 0) {
          p += code;
          continue;
        }
      }
      if (!reader.Feed(*p++)) {
        source.Take(static_cast<size_t>(p - begin));
        return;
      }
      past = reader.RestOfLinePlacesNothing();
    }
    source.Take(static_cast<size_t>(p - begin));
    if (past && !source.SkipUntil(LineFeedByte, NulByte)) return;
  }
}

// The character whose bytes start at text, when they all lie before end and are well-formed
// UTF-8 as Utf8Decoder takes it (no overlong forms, surrogates or code points above U+10FFFF);
// gives its length, or 0 to leave the bytes to the decoder.
size_t WholeUtf8(const uint8_t* text, const uint8_t* end, char32_t& c) {
  const uint8_t lead = text[0];
  const auto tail = [&](size_t i) { return (text[i] & 0xC0) == 0x80; };
  const size_t left = static_cast<size_t>(end - text);
  // Three bytes first: block art's characters (U+2580-U+259F) and most others outside Latin.
  if ((lead & 0xF0) == 0xE0) {
    if (left < 3 || ((text[1] ^ 0x80u) | (text[2] ^ 0x80u)) >= 0x40) return 0;
    c = char32_t{lead & 0x0Fu} << 12 | char32_t{text[1] & 0x3Fu} << 6 | (text[2] & 0x3Fu);
    // Neither overlong nor a surrogate.
    return c >= 0x800 && (c < 0xD800 || c > 0xDFFF) ? 3 : 0;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    if (left < 2 || !tail(1)) return 0;
    c = char32_t{lead & 0x1Fu} << 6 | (text[1] & 0x3Fu);
    return 2;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (left < 4 || !tail(1) || !tail(2) || !tail(3)) return 0;
    if ((lead == 0xF0 && text[1] < 0x90) || (lead == 0xF4 && text[1] > 0x8F)) return 0;
    c = char32_t{lead & 0x07u} << 18 | char32_t{text[1] & 0x3Fu} << 12 |
        char32_t{text[2] & 0x3Fu} << 6 | (text[3] & 0x3Fu);
    return 4;
  }
  return 0;
}

// What a reading as UTF-8 does with a byte that is not UTF-8: after a byte-order mark it reads as
// U+FFFD; without one it means that the text is not UTF-8.
enum class NotUtf8 { Replace, Stop };

// Text read as UTF-8 into a reader, a byte at a time or a run of ASCII at once. Stopping at what
// is not UTF-8, it keeps the reader as it was before the first character outside ASCII, where a
// reading as bytes would differ, so that it can read on from there as bytes.
class Utf8Reading {
 public:
  // Why the reading stopped before the source's end.
  enum class Stop {
    None,     // it goes on
    Ended,    // the text ended
    NotUtf8,  // at a byte that is not UTF-8, which was not taken (NotUtf8::Stop)
    Below,    // on a row below the picture, whose bytes decide nothing, before this byte
  };

  // The reader before the first character outside ASCII, and the position of its first byte.
  struct Before {
    CellReader Reader;
    uint64_t Position;
  };

  Utf8Reading(CellReader& reader, NotUtf8 not_utf8) : reader_(reader), not_utf8_(not_utf8) {}

  // One byte, the text's byte at position.
  Stop Byte(uint8_t byte, uint64_t position) {
    if (not_utf8_ == NotUtf8::Stop && reader_.BelowThePicture()) return Stop::Below;
    if (byte < 0x80 && !decoder_.Pending()) return reader_.Feed(byte) ? Stop::None : Stop::Ended;
    if (not_utf8_ == NotUtf8::Stop && !before_ && !decoder_.Pending())
      before_.emplace(Before{reader_, position});
    char32_t c = 0;
    Utf8Decoder::Step step = decoder_.Push(byte, c);
    if (step == Utf8Decoder::Step::CutBefore) {
      if (not_utf8_ == NotUtf8::Stop) return Stop::NotUtf8;
      if (!reader_.Feed(ReplacementCharacter)) return Stop::Ended;
      step = decoder_.Push(byte, c);
    }
    switch (step) {
      case Utf8Decoder::Step::Char:
        return reader_.Feed(c) ? Stop::None : Stop::Ended;
      case Utf8Decoder::Step::Bad:
        if (not_utf8_ == NotUtf8::Stop) return Stop::NotUtf8;
        return reader_.Feed(ReplacementCharacter) ? Stop::None : Stop::Ended;
      default:
        return Stop::None;
    }
  }

  // The source to its end, or to where it stops.
  Stop Read(ByteSource& source) {
    const bool stops = not_utf8_ == NotUtf8::Stop;
    for (;;) {
      const std::span<const uint8_t> ahead = source.Ahead();
      if (ahead.empty()) return Stop::None;
      const uint8_t* const begin = ahead.data();
      const uint8_t* const end = begin + ahead.size();
      const uint8_t* p = begin;
      const auto position = [&] { return source.Position() + static_cast<uint64_t>(p - begin); };
      bool past = false;
      while (p != end && !past) {
        const uint8_t byte = *p;
        if (!decoder_.Pending() && reader_.TakesRuns() && !reader_.BelowThePicture()) {
          // A run of printable characters is placed at once: ASCII needs no decoding, and a
          // character whose bytes the block holds is decoded in place.
          if (byte >= ' ' && byte < 0x80) {
            const uint8_t* run = EndOfRun<true>(p, end);
            reader_.PlaceRun(p, static_cast<size_t>(run - p));
            p = run;
            past = reader_.RestOfLinePlacesNothing();
            continue;
          }
          // Characters outside ASCII, and the printable ASCII among them, decoded in place and
          // placed as one run.
          if (byte >= 0x80) {
            char32_t run[RunLength];
            size_t count = 0;
            const uint8_t* at = p;
            while (at != end && count < RunLength) {
              if (*at >= ' ' && *at < 0x80) {
                run[count++] = *at++;
                continue;
              }
              char32_t c = 0;
              const size_t length = *at >= 0x80 ? WholeUtf8(at, end, c) : 0;
              if (length == 0) break;
              if (stops && !before_) {
                reader_.PlaceRun(run, std::exchange(count, 0));
                p = at;
                before_.emplace(Before{reader_, position()});
              }
              run[count++] = c;
              at += length;
            }
            if (at != p) {
              reader_.PlaceRun(run, count);
              p = at;
              past = reader_.RestOfLinePlacesNothing();
              continue;
            }
          }
          // Nor does a colour code.
          if (const size_t code = byte == CtrlCByte ? reader_.TakeCode(p, end) : 0) {
            p += code;
            continue;
          }
        }
        const Stop stop = Byte(byte, position());
        if (stop == Stop::NotUtf8 || stop == Stop::Below) {
          source.Take(static_cast<size_t>(p - begin));
          return stop;
        }
        ++p;
        if (stop == Stop::Ended) {
          source.Take(static_cast<size_t>(p - begin));
          return stop;
        }
        past = !decoder_.Pending() && reader_.RestOfLinePlacesNothing();
      }
      source.Take(static_cast<size_t>(p - begin));
      if (past && !source.SkipUntil(LineFeedByte, NulByte)) return Stop::None;
    }
  }

  // In the middle of a character.
  bool Pending() const { return decoder_.Pending(); }
  const std::optional<Before>& First() const { return before_; }

 private:
  CellReader& reader_;
  NotUtf8 not_utf8_;
  Utf8Decoder decoder_;
  std::optional<Before> before_;
};

// After a UTF-8 byte-order mark every byte counts as UTF-8, and what is not reads as U+FFFD.
void ReadUtf8(ByteSource& source, CellReader& reader) {
  Utf8Reading utf8(reader, NotUtf8::Replace);
  if (utf8.Read(source) == Utf8Reading::Stop::None && utf8.Pending())
    reader.Feed(ReplacementCharacter);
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

// Any other file is read once, as UTF-8, into the picture. Where the picture ends (its last row,
// a NUL, the end) the file is UTF-8 when it held at least one character outside ASCII, all of them
// well-formed; below it the bytes decide nothing, and the rows left out are counted as bytes. At
// the first byte that is not UTF-8, the reading goes back to where it read the first character
// outside ASCII, and from there reads every byte as a cell: up to it the bytes were ASCII, which
// reads the same either way, and every cell that the UTF-8 reading placed after it the bytes place
// again (a character of several bytes is as many cells). So nothing is read twice at once and
// nothing is kept but the reader as it was there. Gives the reading.
ArtReading ReadBytesOrUtf8(ByteSource& source, const uint8_t* head, size_t head_size,
                           CellReader& reader, TArtPicture& picture) {
  using Stop = Utf8Reading::Stop;
  Utf8Reading utf8(reader, NotUtf8::Stop);
  bool deciding = true;
  // The reading as bytes from the first character outside ASCII, up to limit.
  const auto again_as_bytes = [&](uint64_t limit) {
    deciding = false;
    reader = utf8.First()->Reader;
    source.GoBackTo(utf8.First()->Position);
    ReadAsBytes(source, reader, limit);
  };
  const auto finish = [&] {
    reader.Finish();
    reader.FitPicture();
    if (deciding && utf8.First() && !utf8.Pending()) picture.Encoding = TextEncoding::Utf8;
    return reader.Reading();
  };

  try {
    Stop stop = Stop::None;
    size_t taken = 0;
    while (taken < head_size && stop == Stop::None) {
      stop = utf8.Byte(head[taken], taken);
      if (stop == Stop::None || stop == Stop::Ended) ++taken;
    }
    if (stop == Stop::None) stop = utf8.Read(source);
    if (stop == Stop::Below) {
      // The encoding is decided: the rows left out are counted as bytes.
      for (; taken < head_size; ++taken) {
        if (!reader.Feed(head[taken])) return finish();
      }
      ReadAsBytes(source, reader);
    } else if (stop == Stop::NotUtf8 || utf8.Pending()) {
      again_as_bytes(NoLimit);
    }
  } catch (...) {
    // The picture as far as it was read, as the bytes read it where the reading could not yet
    // tell UTF-8 from them.
    if (deciding && utf8.First() && utf8.Pending()) {
      try {
        again_as_bytes(source.Position());
      } catch (...) {  // what was read before stays
      }
    }
    finish();
    throw;
  }
  return finish();
}

}  // namespace

namespace {

// Reads file into picture as ANSI art when its name or its SAUCE record says so; writing runs
// once the file is open, before the picture is written to, and written once the picture was
// written to, also when reading fails half-way.
template <typename Writing, typename Written>
ArtReading ReadFileInto(const std::filesystem::path& file, TArtPicture& picture, Sizing sizing,
                        const AnsiChoices& choices, Writing writing, Written written) {
  FileSource source(file);
  const std::optional<SauceRecord> sauce = ReadSauce(file);
  const bool ansi = ModeForName(file) == ArtMode::Ansi || (sauce && IsAnsiArt(*sauce));
  AnsiOptions options = AnsiOptions::From(sauce, choices.Colors);
  if (choices.Width) options.Width = *choices.Width;
  writing();
  try {
    const ArtReading reading =
        ParseArt(source, ansi ? ArtMode::Ansi : ArtMode::Irc, picture, options, sizing);
    // Kept so that the picture saved as ANSI art again says who made it.
    if (ansi && sauce) picture.Info = SauceInfo(*sauce);
    written();
    return reading;
  } catch (...) {
    written();
    throw;
  }
}

}  // namespace

ArtMode ModeForName(const std::filesystem::path& file) {
  return HasExtension(file, ".ans") ? ArtMode::Ansi : ArtMode::Irc;
}

ArtReading ReadIrcArt(ByteSource& source, TArtPicture& picture, Sizing sizing,
                      SizeBounds bounds = {}) {
  // A picture that takes the text's size starts as one row and grows with the text, which the
  // reader fits it to at the end: each cell is made blank once, and no row is moved that the text
  // has not reached. It grows in memory kept for as many cells as the text has bytes (each cell
  // takes one at least), so that it is not copied as it grows.
  if (sizing == Sizing::ToText) {
    picture.Resize(bounds.Least.Cols, 1, BlankCell);
    const uint64_t most =
        uint64_t{static_cast<uint32_t>(std::min(bounds.Largest.Cols, MaxArtCols))} *
        static_cast<uint32_t>(std::min(bounds.Largest.Rows, MaxArtRows));
    const uint64_t least = uint64_t{static_cast<uint32_t>(bounds.Least.Cols)} *
                           static_cast<uint32_t>(bounds.Least.Rows);
    picture.Cells().reserve(static_cast<size_t>(std::max(least, std::min(source.Length(), most))));
  }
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

ArtExtent ParseIrcArt(ByteSource& source, TArtPicture& picture, Sizing sizing) {
  return ReadIrcArt(source, picture, sizing).Placed;
}

ArtReading ParseArt(ByteSource& source, ArtMode mode, TArtPicture& picture,
                    const AnsiOptions& options, Sizing sizing, SizeBounds bounds) {
  if (mode == ArtMode::Ansi) return ParseAnsiArt(source, options, picture, sizing, bounds);
  return ReadIrcArt(source, picture, sizing, bounds);
}

ArtReading ParseArt(ByteSource& source, ArtMode mode, const AnsiOptions& options, Sizing sizing) {
  // The listeners learn of the change once the encoding is known, also when the read fails
  // half-way.
  ArtRewriting();
  try {
    const ArtReading reading = ParseArt(source, mode, ArtBuffer, options, sizing);
    ArtRewritten();
    return reading;
  } catch (...) {
    ArtRewritten();
    throw;
  }
}

ArtReading ReadArtFile(const std::filesystem::path& file, TArtPicture& picture, Sizing sizing,
                       const AnsiChoices& choices) {
  const auto unseen = [] {};  // a picture of the caller's own has no listeners
  return ReadFileInto(file, picture, sizing, choices, unseen, unseen);
}

ArtReading ReadArtFile(const std::filesystem::path& file, Sizing sizing,
                       const AnsiChoices& choices) {
  // The listeners learn of the change once the encoding is known, also when the read fails
  // half-way; a file that cannot be opened changes nothing.
  const ArtReading reading =
      ReadFileInto(file, ArtBuffer, sizing, choices, ArtRewriting, ArtRewritten);
  // Below any picture: nothing is written until a region is chosen again.
  SaveRegion.Top = std::max(LoadedRegionRow, ArtBuffer.Rows());
  SaveRegion.Bottom = SaveRegion.Top;
  return reading;
}

std::string DroppedMessage(const ArtReading& reading, const TArtPicture& picture) {
  std::string message;
  const std::string cols = std::to_string(picture.Cols());
  const std::string rows = std::to_string(picture.Rows());
  if (reading.WidestRow > picture.Cols()) {
    message = "The picture holds the first " + cols +
              " columns of the file, whose widest row has " +
              (reading.WidestRowAtLeast ? "at least " : "") + std::to_string(reading.WidestRow) +
              " characters; the characters beyond column " + cols + " were not loaded.";
  }
  if (reading.RowsBelow > 0) {
    if (!message.empty()) message += ' ';
    const std::string count = std::to_string(reading.RowsBelow);
    message += "The picture holds the first " + rows + " rows of the file; ";
    if (reading.RowsBelowAtLeast) {
      message += "at least " + count + " rows below row " + rows + " were not loaded.";
    } else if (reading.RowsBelow == 1) {
      message += "the 1 row below row " + rows + " was not loaded.";
    } else {
      message += "the " + count + " rows below row " + rows + " were not loaded.";
    }
  }
  return message;
}

std::string DroppedMessage(const ArtReading& reading) { return DroppedMessage(reading, ArtBuffer); }

}  // namespace vantile
