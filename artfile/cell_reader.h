// SPDX-License-Identifier: GPL-3.0-or-later
// The IRC text reader's cell placing: characters into a picture, following the colour codes, for
// whatever decodes the text's bytes into characters.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "artfile/art_reading.h"
#include "artfile/color_text.h"
#include "model/art_buffer.h"

namespace vantile {

// What a reader puts in place of what is not a character of its encoding.
inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// Places the characters of one text into a picture, following its colour codes. Characters are
// code points; every rule compares ASCII, so the same reader serves bytes and Unicode.
class CellReader {
  static constexpr char32_t CtrlC = 3;
  static constexpr char32_t LineFeed = 10;
  static constexpr char32_t Plain = 15;
  static constexpr char32_t Reverse = 22;
  // Every line starts in the blank cell's black on white.
  static constexpr LineColors LineStart{BlankCell.Fore, BlankCell.Back};

  static bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

 public:
  CellReader(TArtPicture& picture, Sizing sizing, SizeBounds bounds)
      : picture_(&picture),
        bounds_(bounds),
        grows_(sizing == Sizing::ToText),
        // Never beyond the largest picture, which GrowToHold keeps to.
        col_limit_(grows_ ? std::min(bounds.Largest.Cols, MaxArtCols) : picture.Cols()),
        row_limit_(grows_ ? std::min(bounds.Largest.Rows, MaxArtRows) : picture.Rows()),
        counted_cols_(std::max(col_limit_, bounds.Largest.Cols)) {}

  // A copy that goes on into another picture.
  CellReader CopyInto(TArtPicture& picture) const {
    CellReader copy = *this;
    copy.picture_ = &picture;
    return copy;
  }

  // Whether a printable character would be placed as it is: no code is open and the text goes on.
  bool TakesRuns() const { return !code_open_ && !ended_; }

  // Places characters of 0x20 and above (bytes, or code points), as Feed would one by one; the
  // reader must take runs and be on a row of the picture.
  template <typename Char>
  void PlaceRun(const Char* chars, size_t count) {
    if (count == 0) return;
    const int col = column_;
    if (col < col_limit_) {
      const int placed = static_cast<int>(std::min<size_t>(count, col_limit_ - col));
      const int last = col + placed - 1;
      if (grows_ && !picture_->Contains(last, row_))
        picture_->GrowToHold(last, row_, BlankCell, bounds_.Largest);
      const uint8_t fore = reverse_ ? back_ : fore_;
      const uint8_t back = reverse_ ? fore_ : back_;
      TArtCell* cell =
          picture_->Cells().data() + static_cast<size_t>(row_) * picture_->Cols() + col;
      for (int i = 0; i < placed; ++i) cell[i] = TArtCell{fore, back, char32_t{chars[i]}};
      extent_.Cols = std::max(extent_.Cols, col + placed);
      extent_.Rows = row_ + 1;
    }
    // The column stops one past the columns counted, as Place stops it.
    column_ = static_cast<int>(std::min<int64_t>(int64_t{column_} + static_cast<int64_t>(count),
                                                 int64_t{counted_cols_} + 1));
    widest_ = std::max(widest_, column_);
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

  // At a Ctrl-C in codes[0], with the reader taking runs: the colour code that follows it in
  // codes, read at once when the byte that ends it lies there too (as Feed reads it, that byte
  // then goes on as any byte). Gives the bytes it took, the Ctrl-C's included, or 0 to leave it to
  // Feed.
  size_t TakeCode(const uint8_t* codes, const uint8_t* end) {
    const uint8_t* at = codes + 1;
    // At most two digits a colour, as ColorText takes them.
    const auto number = [&](int& value) {
      if (at == end || !IsDigit(*at)) return;
      value = *at++ - '0';
      if (at != end && IsDigit(*at)) value = value * 10 + (*at++ - '0');
    };
    int fore = -1;
    int back = -1;
    number(fore);
    if (fore >= 0 && at != end && *at == ',') {
      // A comma that no digit follows is a character in the new colours, placed once what follows
      // it is read: a UTF-8 reading decodes a character outside ASCII first, and may find that
      // the text is not UTF-8 before the comma's column passes the last one.
      if (at + 1 == end || at[1] >= 0x80) return 0;
      if (IsDigit(at[1])) {
        ++at;
        number(back);
      }
    }
    if (at == end) return 0;
    // A lone Ctrl-C is black on white; 99 is the line's start colour.
    const auto color = [](int value, uint8_t start) {
      return value == IrcDefaultColor ? start : IrcToColorIndex(static_cast<uint8_t>(value));
    };
    if (fore < 0) {
      fore_ = BlankCell.Fore;
      back_ = BlankCell.Back;
    } else {
      fore_ = color(fore, LineStart.Fore);
      if (back >= 0) back_ = color(back, LineStart.Back);
    }
    return static_cast<size_t>(at - codes);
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
      CellAt(column_) = reverse_ ? TArtCell{back_, fore_, c} : TArtCell{fore_, back_, c};
      extent_.Cols = std::max(extent_.Cols, column_ + 1);
      extent_.Rows = row_ + 1;
    }
    if (column_ <= counted_cols_) ++column_;
    widest_ = std::max(widest_, column_);
  }

  // The cell of the row under way, which the picture holds.
  TArtCell& CellAt(int col) const {
    return picture_->Cells()[static_cast<size_t>(row_) * static_cast<size_t>(picture_->Cols()) +
                             static_cast<size_t>(col)];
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

}  // namespace vantile
