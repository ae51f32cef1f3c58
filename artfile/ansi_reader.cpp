// SPDX-License-Identifier: GPL-3.0-or-later
// The ANSI art reader: a small terminal that knows the sequences of the art scene.
#include "artfile/ansi_reader.h"

#include <algorithm>
#include <array>
#include <utility>

#include "artfile/pending_erases.h"
#include "model/code_page.h"
#include "model/color_codes.h"

namespace vantile {
namespace {

constexpr uint8_t Tab = 9;
constexpr uint8_t LineFeed = 10;
constexpr uint8_t CarriageReturn = 13;
constexpr uint8_t EndOfFile = 26;  // SUB: what follows is the SAUCE record, not art
constexpr uint8_t Escape = 27;
constexpr uint8_t Bell = 7;

constexpr uint8_t DefaultFore = 7;
constexpr uint8_t DefaultBack = 0;

// More parameters than any sequence takes are dropped; each is capped.
constexpr size_t MaxParams = 16;
constexpr int MaxParam = 9999;
// No real file holds a string (a window title, a link) this long: past it the string is dropped
// and what follows is art again, so a string that never ends cannot keep the reader to the end of
// a file of any size.
constexpr size_t MaxStringLength = 64 * 1024;

// The xterm 256-colour palette as RGB: the 16 colours, a 6 x 6 x 6 cube, 24 greys.
uint8_t Xterm256ToIndex(int n, ColorDepth depth) {
  if (n < 16) return static_cast<uint8_t>(n);
  if (n < 232) {
    static constexpr uint8_t Levels[] = {0, 95, 135, 175, 215, 255};
    const int cube = n - 16;
    return NearestColorIndex(Levels[cube / 36], Levels[cube / 6 % 6], Levels[cube % 6], depth);
  }
  const auto grey = static_cast<uint8_t>(8 + 10 * (std::min(n, 255) - 232));
  return NearestColorIndex(grey, grey, grey, depth);
}

class AnsiReader {
 public:
  AnsiReader(const AnsiOptions& options, TArtPicture& picture, Sizing sizing, SizeBounds bounds)
      : width_(std::clamp(options.Width, 1, 10000)),
        ice_(options.IceColors),
        depth_(options.Colors),
        picture_(picture),
        bounds_(bounds),
        grows_(sizing == Sizing::ToText),
        col_limit_(grows_ ? bounds.Largest.Cols : picture.Cols()),
        row_limit_(grows_ ? bounds.Largest.Rows : picture.Rows()),
        last_counted_row_(row_limit_ + bounds.Largest.Rows - 1),
        erases_(picture, col_limit_) {}

  ArtReading Reading() const {
    return {extent_, widest_, false, rows_below_, rows_below_at_least_};
  }

  // The erases take effect. A picture that grows ends no smaller than its least size and holds
  // what was written, and every row it can have when rows were left out below it.
  void FitPicture() {
    erases_.Apply();
    if (grows_) {
      const int rows = rows_below_ > 0 ? row_limit_ : std::max(extent_.Rows, bounds_.Least.Rows);
      picture_.Resize(std::max(extent_.Cols, bounds_.Least.Cols), rows, AnsiBlankCell);
    }
  }

  // False once the art has ended.
  bool Feed(uint8_t byte) {
    switch (state_) {
      case State::Text:
        if (!Text(byte)) return false;
        break;
      case State::Escape:
        AfterEscape(byte);
        break;
      case State::Sequence:
        InSequence(byte);
        break;
      case State::String:
        // An operating system command runs to BEL or to ESC \.
        if (byte == Bell) {
          state_ = State::Text;
        } else if (byte == Escape) {
          state_ = State::Escape;
        } else if (++string_length_ > MaxStringLength) {
          state_ = State::Text;
          if (!Text(byte)) return false;
        }
        break;
    }
    return !ended_;
  }

 private:
  enum class State { Text, Escape, Sequence, String };

  bool Text(uint8_t byte) {
    switch (byte) {
      case EndOfFile:
        return false;
      case Escape:
        state_ = State::Escape;
        return true;
      case CarriageReturn:
        // Line feeds return to column 0: a CR of its own is a stray byte in real art, and
        // viewers skip it.
        return true;
      case LineFeed:
        // Back to column 0 as well, also without a CR before it.
        column_ = 0;
        MoveToRow(row_ + 1);
        return true;
      case Tab:
        column_ = std::min((column_ / 8 + 1) * 8, width_ - 1);
        return true;
      default:
        Place(Cp437ScreenChar(byte));
        return true;
    }
  }

  // The cursor stops at the last row on which the rows left out are counted.
  void MoveToRow(int row) {
    row_ = std::clamp(row, 0, last_counted_row_);
    // Rows from the largest picture's last on are never shown: once the cursor gets there, what
    // follows only counts the rows left out.
    counting_only_ = counting_only_ || row_ >= bounds_.Largest.Rows;
  }

  void AfterEscape(uint8_t byte) {
    if (byte == '[') {
      state_ = State::Sequence;
      params_.fill(0);
      count_ = 0;
      private_ = false;
    } else if (byte == ']') {
      state_ = State::String;
      string_length_ = 0;
    } else if (byte >= 0x20 && byte <= 0x2F) {
      // An intermediate byte: the sequence ends at the next byte above it.
    } else {
      state_ = State::Text;  // ESC and one byte: nothing the art needs
    }
  }

  void InSequence(uint8_t byte) {
    if (byte >= '0' && byte <= '9') {
      if (count_ < MaxParams) {
        params_[count_] = std::min(params_[count_] * 10 + (byte - '0'), MaxParam);
      }
    } else if (byte == ';' || byte == ':') {
      if (count_ < MaxParams) ++count_;
    } else if (byte >= 0x3C && byte <= 0x3F) {
      private_ = true;  // "<=>?": a private sequence, dropped
    } else if (byte >= 0x20 && byte <= 0x2F) {
      private_ = true;  // intermediates: none of ours
    } else if (byte >= 0x40 && byte <= 0x7E) {
      state_ = State::Text;
      // An empty last parameter counts as 0, as every empty one does.
      const size_t count = std::min(count_ + 1, MaxParams);
      if (!private_) HandleAnsiEscape(static_cast<char>(byte), count);
    } else {
      state_ = State::Text;  // a broken sequence: dropped, and the byte read as text
      Text(byte);
    }
  }

  // A parameter, with 0 (or a missing one) standing for fallback.
  int Param(size_t i, size_t count, int fallback) const {
    return i < count && params_[i] != 0 ? params_[i] : fallback;
  }

  void HandleAnsiEscape(char final, size_t count) {
    const int n = Param(0, count, 1);
    switch (final) {
      case 'm':
        SelectGraphics(count);
        break;
      case 'A':
        MoveToRow(row_ - n);
        break;
      case 'B':
        MoveToRow(row_ + n);
        break;
      case 'C':
        column_ = std::min(column_ + n, width_ - 1);
        break;
      case 'D':
        column_ = std::max(column_ - n, 0);
        break;
      case 'H':
      case 'f':
        MoveToRow(Param(0, count, 1) - 1);
        column_ = std::min(Param(1, count, 1), width_) - 1;
        break;
      case 's':
        saved_row_ = row_;
        saved_column_ = column_;
        break;
      case 'u':
        MoveToRow(saved_row_);
        column_ = saved_column_;
        break;
      case 'J':
        EraseInPicture(Param(0, count, 0));
        break;
      case 'K':
        EraseInLine(Param(0, count, 0));
        break;
      default:
        break;  // read to its final byte and dropped
    }
  }

  void SelectGraphics(size_t count) {
    for (size_t i = 0; i < count; ++i) {
      const int p = params_[i];
      if (p == 0) {
        fore_ = DefaultFore;
        back_ = DefaultBack;
        bold_ = blink_ = reverse_ = false;
      } else if (p == 1) {
        bold_ = true;
      } else if (p == 22) {
        bold_ = false;
      } else if (p == 5) {
        blink_ = true;
      } else if (p == 25) {
        blink_ = false;
      } else if (p == 7) {
        reverse_ = true;
      } else if (p == 27) {
        reverse_ = false;
      } else if (p >= 30 && p <= 37) {
        fore_ = static_cast<uint8_t>(p - 30);
      } else if (p == 39) {
        fore_ = DefaultFore;
      } else if (p >= 40 && p <= 47) {
        back_ = static_cast<uint8_t>(p - 40);
      } else if (p == 49) {
        back_ = DefaultBack;
      } else if (p >= 90 && p <= 97) {
        fore_ = static_cast<uint8_t>(p - 90 + 8);
      } else if (p >= 100 && p <= 107) {
        back_ = static_cast<uint8_t>(p - 100 + 8);
      } else if ((p == 38 || p == 48) && i + 1 < count) {
        uint8_t& target = p == 38 ? fore_ : back_;
        if (params_[i + 1] == 5 && i + 2 < count) {
          target = Xterm256ToIndex(params_[i + 2], depth_);
          i += 2;
        } else if (params_[i + 1] == 2 && i + 4 < count) {
          const auto level = [&](size_t at) {
            return static_cast<uint8_t>(std::min(params_[at], 255));
          };
          target = NearestColorIndex(level(i + 2), level(i + 3), level(i + 4), depth_);
          i += 4;
        }
      }
    }
  }

  // The cell colours now: bold brightens the character, blink with iCE colours the background.
  TArtCell Colored(char32_t c) const {
    uint8_t fore = bold_ && fore_ < 8 ? fore_ + 8 : fore_;
    uint8_t back = blink_ && ice_ && back_ < 8 ? back_ + 8 : back_;
    if (reverse_) std::swap(fore, back);
    return {fore, back, c};
  }

  // Whether a cell of row is dropped: below the picture, where it counts its row as left out (one
  // on the last row counted ends the art), or anywhere once the cursor went below the largest
  // picture.
  bool Dropped(int row) {
    if (row >= row_limit_) {
      rows_below_ = std::max(rows_below_, row - row_limit_ + 1);
      if (row == last_counted_row_) {
        rows_below_at_least_ = true;
        ended_ = true;
      }
      return true;
    }
    return counting_only_;
  }

  void Put(int column, int row, const TArtCell& cell) {
    if (Dropped(row)) return;
    widest_ = std::max(widest_, column + 1);
    if (column >= col_limit_) return;
    if (grows_ && !picture_.Contains(column, row)) {
      picture_.GrowToHold(column, row, AnsiBlankCell, bounds_.Largest);
    }
    erases_.Written(column, row);
    written_ = true;
    SetCell(picture_, column, row, cell.Fore, cell.Back, cell.Ch);
    extent_.Cols = std::max(extent_.Cols, column + 1);
    extent_.Rows = std::max(extent_.Rows, row + 1);
  }

  // A character in the last column moves the cursor on to the next row at once.
  void Place(char32_t c) {
    Put(column_, row_, Colored(c));
    if (column_ + 1 >= width_) {
      column_ = 0;
      MoveToRow(row_ + 1);
    } else {
      ++column_;
    }
  }

  // Erases cover the picture as it is when they come, and take effect when it is finished.
  void EraseInPicture(int how) {
    if (how == 2) {
      // Most art starts with one, on a picture that is blank already.
      if (!counting_only_ && written_) erases_.EraseRowsBelow(-1, AnsiBlankCell);
      written_ = false;
      row_ = column_ = 0;
      return;
    }
    if (counting_only_) return;
    // 0: from the cursor to the end, 1: from the start to the cursor, both included.
    const TArtCell blank = Colored(' ');
    const int cols = picture_.Cols();
    const int rows = picture_.Rows();
    if (how == 0) {
      if (row_ < rows) EraseCells(row_, column_, cols - 1, blank);
      if (row_ + 1 < rows) {
        erases_.EraseRowsBelow(row_, blank);
        written_ = true;
        Erased(cols, rows);
      }
    } else {
      if (row_ < rows) EraseCells(row_, 0, std::min(column_, cols - 1), blank);
      if (row_ > 0) {
        erases_.EraseRowsAbove(row_, blank);
        written_ = true;
        Erased(cols, std::min(row_, rows));
      }
    }
  }

  void EraseInLine(int how) {
    const int from = how == 0 ? column_ : 0;
    const int to = how == 1 ? column_ : width_ - 1;
    if (from <= to && !Dropped(row_)) EraseCells(row_, from, to, Colored(' '));
  }

  // Columns from to to of row become blank cells; those the picture can hold count as written.
  void EraseCells(int row, int from, int to, const TArtCell& blank) {
    if (from > to) return;
    widest_ = std::max(widest_, to + 1);
    const int last = std::min(to, col_limit_ - 1);
    if (from > last) return;
    // The picture grows as it would cell by cell, so that later erases cover what they did.
    for (int col = from; grows_ && col <= last; col = std::max(col + 1, picture_.Cols())) {
      if (!picture_.Contains(col, row)) {
        picture_.GrowToHold(col, row, AnsiBlankCell, bounds_.Largest);
      }
    }
    erases_.EraseInRow(row, from, last, blank);
    written_ = true;
    Erased(last + 1, row + 1);
  }

  // Blank cells were written up to column cols and row rows.
  void Erased(int cols, int rows) {
    widest_ = std::max(widest_, cols);
    extent_.Cols = std::max(extent_.Cols, cols);
    extent_.Rows = std::max(extent_.Rows, rows);
  }

  const int width_;
  const bool ice_;
  const ColorDepth depth_;
  TArtPicture& picture_;
  const SizeBounds bounds_;
  const bool grows_;
  const int col_limit_;
  const int row_limit_;
  const int last_counted_row_;
  ArtExtent extent_;
  int widest_ = 0;
  int rows_below_ = 0;
  bool rows_below_at_least_ = false;
  bool counting_only_ = false;
  bool ended_ = false;
  bool written_ = false;  // whether a cell may differ from the blank the picture started as
  PendingErases erases_;
  State state_ = State::Text;
  size_t string_length_ = 0;  // of the string being read
  int column_ = 0;
  int row_ = 0;
  int saved_column_ = 0;
  int saved_row_ = 0;
  uint8_t fore_ = DefaultFore;
  uint8_t back_ = DefaultBack;
  bool bold_ = false;
  bool blink_ = false;
  bool reverse_ = false;
  std::array<int, MaxParams> params_{};
  size_t count_ = 0;
  bool private_ = false;
};

}  // namespace

AnsiOptions AnsiOptions::From(const std::optional<SauceRecord>& sauce, ColorDepth colors) {
  AnsiOptions options;
  options.Colors = colors;
  if (!sauce) return options;
  if (sauce->DataType == 1 && sauce->Width > 0) options.Width = sauce->Width;
  options.IceColors = sauce->IceColors;
  options.ArtSize = sauce->ArtSize;
  return options;
}

std::optional<int> ParseAnsiWidth(std::string_view text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  int width = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    width = width * 10 + (c - '0');
  }
  if (width < 1 || width > MaxArtCols) return std::nullopt;
  return width;
}

ArtReading ParseAnsiArt(ByteSource& source, const AnsiOptions& options, TArtPicture& picture,
                        Sizing sizing, SizeBounds bounds) {
  if (sizing == Sizing::ToText) picture.Resize(bounds.Least.Cols, bounds.Least.Rows, AnsiBlankCell);
  picture.Fill(AnsiBlankCell);
  picture.Encoding = TextEncoding::Utf8;
  picture.ByteOrderMark = false;
  picture.Info = {};
  AnsiReader reader(options, picture, sizing, bounds);
  // The picture takes its size also when reading fails half-way.
  try {
    uint64_t read = 0;
    uint8_t byte = 0;
    while ((!options.ArtSize || read < *options.ArtSize) && source.Next(byte)) {
      ++read;
      if (!reader.Feed(byte)) break;
    }
  } catch (...) {
    reader.FitPicture();
    throw;
  }
  reader.FitPicture();
  return reader.Reading();
}

}  // namespace vantile
