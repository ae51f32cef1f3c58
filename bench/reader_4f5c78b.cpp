// SPDX-License-Identifier: GPL-3.0-or-later
// The art reader of commit 4f5c78b, one byte at a time with one byte of look-ahead, with the
// colour code text and the cell writer it used; only the names of the namespace and of the
// constants' k prefix changed.
#include "bench/reader_4f5c78b.h"

#include <array>
#include <string_view>

namespace vantile::reader_4f5c78b {

TArtPicture ArtBuffer{};

namespace {

constexpr std::array<uint8_t, 16> IrcToIndex{15, 0, 4, 2, 9, 1, 5, 3, 11, 10, 6, 14, 12, 13, 8, 7};

// The modulo keeps the lookup inside the 16 entries for every byte; 4 gives index 9, and so does
// 20.
uint8_t IrcToColorIndex(uint8_t irc) { return IrcToIndex[irc % 16]; }

// The casts turn a negative position into a huge unsigned one, so one comparison per axis drops
// cells beyond either edge.
void SetCell(int col, int row, uint8_t fore, uint8_t back, uint8_t ch) {
  if (static_cast<unsigned>(col) >= ArtCols || static_cast<unsigned>(row) >= ArtRows) return;
  ArtBuffer[col][row] = TArtCell{fore, back, ch};
}

void ClearArt() {
  for (auto& column : ArtBuffer) column.fill(BlankCell);
}

// The digits and the comma of a colour code; in ANSI files also the text of an escape sequence.
class ColorText {
 public:
  void Clear() { *this = ColorText(); }
  void Append(uint8_t byte) {
    // Stops at 6, one past the longest complete code, so the count cannot wrap and an overlong
    // text never passes for Complete.
    if (length_ < LengthCap) ++length_;
    if (byte == ',' && !has_comma_) {
      has_comma_ = true;
      return;
    }
    (has_comma_ ? back_ : fore_).Append(byte);
  }

  bool Empty() const { return length_ == 0; }
  bool HasComma() const { return has_comma_; }
  // "12" and "12,05" are complete; "4,12" has length 4 and is not, so it stays open until a byte
  // that ends it.
  bool Complete() const { return length_ == (has_comma_ ? 5 : 2); }

  // An empty text restores both blank colours; otherwise a part that was not given leaves its
  // colour alone, so "4" changes only fore.
  void ApplyTo(uint8_t& fore, uint8_t& back) const {
    if (Empty()) {
      fore = BlankCell.Fore;
      back = BlankCell.Back;
      return;
    }
    if (fore_.present) fore = IrcToColorIndex(fore_.value);
    if (back_.present) back = IrcToColorIndex(back_.value);
  }

 private:
  struct Part {
    bool present = false;
    bool in_digits = true;
    uint8_t value = 0;

    void Append(uint8_t byte) {
      present = true;
      if (!in_digits) return;
      if (byte < '0' || byte > '9') {
        in_digits = false;
        return;
      }
      // Reducing at each digit gives the same result as reducing the whole number and fits a byte:
      // "99" goes 9, then 99 % 16 = 3.
      value = static_cast<uint8_t>((value * 10 + (byte - '0')) % 16);
    }
  };

  static constexpr uint8_t LengthCap = 6;

  uint8_t length_ = 0;
  bool has_comma_ = false;
  Part fore_;
  Part back_;
};

constexpr uint8_t CtrlC = 3;
constexpr uint8_t LineFeed = 10;
constexpr uint8_t Escape = 27;

constexpr uint8_t AnsiFore = 7;
constexpr uint8_t AnsiBack = 0;

bool IsDigit(uint8_t byte) { return byte >= '0' && byte <= '9'; }

// Makes the end of the source look like a NUL, so ParseArt's loop has one stop condition.
uint8_t NextOrZero(ByteSource& source) {
  uint8_t byte = 0;
  return source.Next(byte) ? byte : 0;
}

void HandleAnsiEscape(const ColorText&) {}

}  // namespace

// While pending is set, a colour code is being gathered in text and has not yet changed fore or
// back; it must be applied before the next cell is placed.
void ParseArt(ByteSource& source, ArtMode mode) {
  const bool ansi = mode == ArtMode::Ansi;
  ClearArt();

  int column = 0;
  int row = 0;
  uint8_t fore = ansi ? AnsiFore : BlankCell.Fore;
  uint8_t back = ansi ? AnsiBack : BlankCell.Back;
  ColorText text;
  bool pending = false;

  const auto place = [&](uint8_t ch) {
    SetCell(column, row, fore, back, ch);
    // Stops at ArtCols, where SetCell drops the rest of an overlong line.
    if (column < ArtCols) ++column;
  };
  const auto apply = [&] { text.ApplyTo(fore, back); };

  uint8_t current = NextOrZero(source);
  while (current != 0) {
    uint8_t next = NextOrZero(source);

    if (current == LineFeed) {
      column = 0;
      if (++row >= ArtRows) return;
      // IRC colours last one line; ANSI colours carry over.
      if (!ansi) {
        fore = BlankCell.Fore;
        back = BlankCell.Back;
      }
    }

    if (ansi && current == Escape) {
      text.Clear();
      current = next;
      while (current < 'A' && source.HasMore()) {
        text.Append(current);
        current = NextOrZero(source);
      }
      HandleAnsiEscape(text);
      next = NextOrZero(source);
    }

    if (current == CtrlC) {
      text.Clear();
      if (IsDigit(next)) {
        pending = true;
      } else {
        // With no digit after it, the code is empty and resets the colours.
        apply();
      }
    }

    if (current == ',') {
      // The comma separates colours only before a digit: after Ctrl-C, "4,x" sets fore and then
      // places ",x" as cells.
      if (pending && (text.HasComma() || !IsDigit(next))) {
        apply();
        pending = false;
        place(current);
      } else if (pending) {
        text.Append(current);
      } else {
        place(current);
      }
    } else if (IsDigit(current)) {
      if (pending) {
        text.Append(current);
      } else {
        place(current);
      }
    } else if (current >= ' ') {
      if (pending) {
        apply();
        pending = false;
      }
      place(current);
    }

    // Closes a full code before another digit: "123" after Ctrl-C is colour 12 and a cell "3". A
    // comma next leaves it open for a background.
    if (pending && IsDigit(next) && text.Complete()) {
      apply();
      pending = false;
    }

    current = next;
  }
}

}  // namespace vantile::reader_4f5c78b
