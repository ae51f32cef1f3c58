// SPDX-License-Identifier: GPL-3.0-or-later
// The art reader: the text's encoding, decided once per file, and the colour codes, read as IRC
// clients read them.
#include "artfile/art_reader.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "artfile/color_text.h"
#include "artfile/file_extension.h"
#include "model/art_buffer.h"
#include "model/save_region.h"
#include "model/utf8.h"

namespace vantile {
namespace {

constexpr char32_t CtrlC = 3;
constexpr char32_t LineFeed = 10;
constexpr char32_t Plain = 15;
constexpr char32_t Reverse = 22;
constexpr char32_t Replacement = 0xFFFD;

// Every line starts in the blank cell's black on white.
constexpr LineColors LineStart{BlankCell.Fore, BlankCell.Back};

// After a load the region names a row below the picture, so that nothing is written until a
// region is chosen again.
constexpr int32_t LoadedRegionRow = 100;

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

// Places the characters of one text into a picture, following its colour codes. Characters are
// code points; every rule compares ASCII, so the same reader serves bytes and Unicode.
class CellReader {
 public:
  CellReader(TArtPicture& picture, Sizing sizing, SizeBounds bounds)
      : picture_(&picture),
        bounds_(bounds),
        grows_(sizing == Sizing::ToText),
        col_limit_(grows_ ? bounds.Largest.Cols : picture.Cols()),
        row_limit_(grows_ ? bounds.Largest.Rows : picture.Rows()),
        counted_cols_(std::max(col_limit_, bounds.Largest.Cols)) {}

  // A copy that goes on into another picture.
  CellReader CopyInto(TArtPicture& picture) const {
    CellReader copy = *this;
    copy.picture_ = &picture;
    return copy;
  }

  // False once the text has ended: at a NUL, or at a character further below the picture than
  // the rows left out are counted.
  bool Feed(char32_t c) {
    if (c >= ' ' && !code_open_ && !ended_) {  // most characters of any file
      Place(c);
      return !ended_;
    }
    return Handle(c);
  }

  // Once a line's characters are counted as far as the largest picture reaches, or one fell below
  // the last row, the rest of the line places nothing and its colours end with it: a reader may
  // pass over it to the line feed (or a NUL, which ends the text).
  bool RestOfLinePlacesNothing() const { return column_ > counted_cols_; }

  // On a row below the picture's last: what the text holds from here on is only counted, and
  // decides nothing (the encoding included).
  bool BelowThePicture() const { return row_ >= row_limit_; }

  // The rows that another reading of the same text left out: its rows are these rows.
  void TakeRowsBelow(const CellReader& other) {
    rows_below_ = other.rows_below_;
    rows_below_at_least_ = other.rows_below_at_least_;
  }

  // The end of the text: an open code takes effect.
  void Finish() {
    if (code_open_) EndCode();
  }

  // What the characters placed so far filled, and how far the text reached.
  ArtExtent Extent() const { return extent_; }
  ArtReading Reading() const {
    return {extent_, widest_, widest_ > counted_cols_, rows_below_, rows_below_at_least_};
  }

  // A picture that grows ends no smaller than its least size and holds what was placed, and
  // every row it can have when rows were left out below it.
  void FitPicture() const {
    if (grows_) {
      const int rows = rows_below_ > 0 ? row_limit_ : std::max(extent_.Rows, bounds_.Least.Rows);
      picture_->Resize(std::max(extent_.Cols, bounds_.Least.Cols), rows, BlankCell);
    }
  }

 private:
  bool Handle(char32_t c) {
    if (ended_) return false;
    if (code_open_ && Continues(c)) return true;
    if (c == 0) return End();
    if (c == LineFeed) {
      column_ = 0;
      if (row_ < LastCountedRow()) ++row_;
      reverse_ = false;
      fore_ = LineStart.Fore;
      back_ = LineStart.Back;
    } else if (c == CtrlC) {
      text_.Clear();
      code_open_ = true;
    } else if (c == Plain) {
      fore_ = LineStart.Fore;
      back_ = LineStart.Back;
      reverse_ = false;
    } else if (c == Reverse) {
      reverse_ = !reverse_;
    } else if (c >= ' ') {
      Place(c);
    }
    return !ended_;
  }

  // Whether c belongs to the open code; when it does not, the code ends and takes effect here,
  // and a comma that waited for a digit becomes a character.
  bool Continues(char32_t c) {
    if (comma_waiting_ && IsDigit(c)) {
      comma_waiting_ = false;
      text_.Append(',');
      text_.Append(static_cast<uint8_t>(c));
      return true;
    }
    if (IsDigit(c) && text_.TakesDigit()) {
      text_.Append(static_cast<uint8_t>(c));
      return true;
    }
    if (!comma_waiting_ && c == ',' && text_.TakesComma()) {
      comma_waiting_ = true;
      return true;
    }
    EndCode();
    return false;
  }

  // A comma that waited for a digit is a character in the new colours.
  void EndCode() {
    code_open_ = false;
    text_.ApplyTo(fore_, back_, LineStart);
    if (comma_waiting_) {
      comma_waiting_ = false;
      Place(',');
    }
  }

  bool End() {
    ended_ = true;
    return false;
  }

  // The last row on which a character counts among the rows left out: one further ends the text.
  int LastCountedRow() const { return row_limit_ + bounds_.Largest.Rows - 1; }

  // A character beyond the last column the picture can have is dropped and fills nothing; the
  // column stops counting one past the columns counted, where a reader may pass over the rest of
  // the line. A character below the last row counts its row as left out, and the rest of that row
  // is passed over.
  void Place(char32_t c) {
    if (row_ >= row_limit_) {
      rows_below_ = row_ - row_limit_ + 1;
      if (row_ == LastCountedRow()) {
        rows_below_at_least_ = true;
        End();
      }
      column_ = counted_cols_ + 1;
      return;
    }
    if (column_ < col_limit_) {
      if (grows_ && !picture_->Contains(column_, row_))
        picture_->GrowToHold(column_, row_, BlankCell, bounds_.Largest);
      if (reverse_)
        SetCell(*picture_, column_, row_, back_, fore_, c);
      else
        SetCell(*picture_, column_, row_, fore_, back_, c);
      extent_.Cols = std::max(extent_.Cols, column_ + 1);
      extent_.Rows = row_ + 1;
    }
    if (column_ <= counted_cols_) ++column_;
    widest_ = std::max(widest_, column_);
  }

  TArtPicture* picture_;
  SizeBounds bounds_;
  bool grows_;
  int col_limit_;
  int row_limit_;
  // The characters of a line that are counted, placed or not: a picture of a fixed size still
  // tells how wide the text was, up to the largest picture's width.
  int counted_cols_;
  int widest_ = 0;
  int rows_below_ = 0;
  bool rows_below_at_least_ = false;
  int column_ = 0;
  int row_ = 0;
  uint8_t fore_ = LineStart.Fore;
  uint8_t back_ = LineStart.Back;
  bool reverse_ = false;
  bool ended_ = false;
  bool code_open_ = false;
  bool comma_waiting_ = false;
  ColorText text_;
  ArtExtent extent_;
};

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
      if (!reader.Feed(Replacement)) return;
      step = decoder.Push(byte, c);
    }
    if (step == Utf8Decoder::Step::Bad && !reader.Feed(Replacement)) return;
    if (step == Utf8Decoder::Step::Char && !reader.Feed(c)) return;
    if (reader.RestOfLinePlacesNothing() && !decoder.Pending() &&
        !source.SkipUntil(LineFeedByte, NulByte)) {
      break;
    }
  }
  if (decoder.Pending()) reader.Feed(Replacement);
}

// UTF-16 in the byte order of its mark, from the byte read ahead after the mark if there is one; a
// lone surrogate reads as U+FFFD, and so does a last odd byte.
void ReadUtf16(ByteSource& source, const uint8_t* ahead, CellReader& reader, bool big_endian) {
  char32_t high = 0;  // a high surrogate waiting for its low one
  uint8_t first = 0;
  while (ahead ? (first = *std::exchange(ahead, nullptr), true) : Next(source, first)) {
    uint8_t second = 0;
    if (!Next(source, second)) {
      if (high) reader.Feed(Replacement);
      reader.Feed(Replacement);
      return;
    }
    const char32_t unit = big_endian ? (first << 8 | second) : (second << 8 | first);
    char32_t c = unit;
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      c = high ? 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00) : Replacement;
      high = 0;
    } else {
      if (high) {
        high = 0;
        if (!reader.Feed(Replacement)) return;
      }
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        high = unit;
        continue;
      }
    }
    if (!reader.Feed(c)) return;
  }
  if (high) reader.Feed(Replacement);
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
