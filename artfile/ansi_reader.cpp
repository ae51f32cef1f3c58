// SPDX-License-Identifier: GPL-3.0-or-later
// The ANSI art reader: a small terminal that knows the sequences of the art scene.
#include "artfile/ansi_reader.h"

#include <algorithm>
#include <array>
#include <utility>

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

// Rows beyond the largest picture are never shown, so a file that runs past them ends there.
constexpr int LastRow = MaxArtRows;
// More parameters than any sequence takes are dropped; each is capped.
constexpr size_t MaxParams = 16;
constexpr int MaxParam = 9999;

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
  AnsiReader(const AnsiOptions& options, TArtPicture& picture, Sizing sizing)
      : width_(std::clamp(options.Width, 1, 10000)),
        ice_(options.IceColors),
        depth_(options.Colors),
        picture_(picture),
        grows_(sizing == Sizing::ToText),
        col_limit_(grows_ ? MaxArtCols : picture.Cols()),
        row_limit_(grows_ ? MaxArtRows : picture.Rows()) {}

  ArtReading Reading() const { return {extent_, widest_, rows_below_}; }

  // A picture that grows ends no smaller than the default and holds what was written.
  void FitPicture() const {
    if (grows_) {
      picture_.Resize(std::max(extent_.Cols, ArtCols), std::max(extent_.Rows, ArtRows),
                      AnsiBlankCell);
    }
  }

  // False once the art has ended.
  bool Feed(uint8_t byte) {
    switch (state_) {
      case State::Text:
        return Text(byte);
      case State::Escape:
        AfterEscape(byte);
        return true;
      case State::Sequence:
        InSequence(byte);
        return true;
      case State::String:
        // An operating system command runs to BEL or to ESC \.
        if (byte == Bell) state_ = State::Text;
        if (byte == Escape) state_ = State::Escape;
        return true;
    }
    return true;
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
        row_ = std::min(row_ + 1, LastRow);
        return row_ < LastRow;
      case Tab:
        column_ = std::min((column_ / 8 + 1) * 8, width_ - 1);
        return true;
      default:
        Place(Cp437ScreenChar(byte));
        return row_ < LastRow;
    }
  }

  void AfterEscape(uint8_t byte) {
    if (byte == '[') {
      state_ = State::Sequence;
      params_.fill(0);
      count_ = 0;
      private_ = false;
    } else if (byte == ']') {
      state_ = State::String;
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
        row_ = std::max(row_ - n, 0);
        break;
      case 'B':
        row_ = std::min(row_ + n, LastRow - 1);
        break;
      case 'C':
        column_ = std::min(column_ + n, width_ - 1);
        break;
      case 'D':
        column_ = std::max(column_ - n, 0);
        break;
      case 'H':
      case 'f':
        row_ = std::min(Param(0, count, 1), LastRow) - 1;
        column_ = std::min(Param(1, count, 1), width_) - 1;
        break;
      case 's':
        saved_row_ = row_;
        saved_column_ = column_;
        break;
      case 'u':
        row_ = saved_row_;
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

  void Put(int column, int row, const TArtCell& cell) {
    if (row >= row_limit_) {
      rows_below_ = true;
      return;
    }
    widest_ = std::max(widest_, column + 1);
    if (column >= col_limit_) return;
    if (grows_ && !picture_.Contains(column, row)) picture_.GrowToHold(column, row, AnsiBlankCell);
    SetCell(picture_, column, row, cell.Fore, cell.Back, cell.Ch);
    extent_.Cols = std::max(extent_.Cols, column + 1);
    extent_.Rows = std::max(extent_.Rows, row + 1);
  }

  // A character in the last column moves the cursor on to the next row at once.
  void Place(char32_t c) {
    Put(column_, row_, Colored(c));
    if (column_ + 1 >= width_) {
      column_ = 0;
      row_ = std::min(row_ + 1, LastRow);
    } else {
      ++column_;
    }
  }

  void EraseInPicture(int how) {
    if (how == 2) {
      ClearTo(picture_, AnsiBlankCell);
      row_ = column_ = 0;
      return;
    }
    // 0: from the cursor to the end, 1: from the start to the cursor, both included.
    const TArtCell blank = Colored(' ');
    for (int row = 0; row < picture_.Rows(); ++row) {
      for (int column = 0; column < picture_.Cols(); ++column) {
        const bool from_cursor = row > row_ || (row == row_ && column >= column_);
        const bool to_cursor = row < row_ || (row == row_ && column <= column_);
        if (how == 0 ? from_cursor : to_cursor) Put(column, row, blank);
      }
    }
  }

  void EraseInLine(int how) {
    const TArtCell blank = Colored(' ');
    const int from = how == 0 ? column_ : 0;
    const int to = how == 1 ? column_ : width_ - 1;
    for (int column = from; column <= to; ++column) Put(column, row_, blank);
  }

  static void ClearTo(TArtPicture& picture, const TArtCell& blank) { picture.Fill(blank); }

  const int width_;
  const bool ice_;
  const ColorDepth depth_;
  TArtPicture& picture_;
  const bool grows_;
  const int col_limit_;
  const int row_limit_;
  ArtExtent extent_;
  int widest_ = 0;
  bool rows_below_ = false;
  State state_ = State::Text;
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

ArtReading ParseAnsiArt(ByteSource& source, const AnsiOptions& options, TArtPicture& picture,
                        Sizing sizing) {
  if (sizing == Sizing::ToText) picture.Resize(ArtCols, ArtRows, AnsiBlankCell);
  picture.Fill(AnsiBlankCell);
  picture.Encoding = TextEncoding::Utf8;
  picture.ByteOrderMark = false;
  AnsiReader reader(options, picture, sizing);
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
