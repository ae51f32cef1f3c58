// SPDX-License-Identifier: GPL-3.0-or-later
// The art writer: a colour code wherever the colours change, in the shortest of three forms, or
// the compact writing, which chooses the colours that cells do not show.
#include "artfile/art_writer.h"

#include <array>
#include <vector>

#include "artfile/file_writing.h"
#include "model/color_codes.h"
#include "model/utf8.h"

namespace vantile {
namespace {

constexpr char CtrlC = 3;
constexpr char CtrlO = 15;

// IRC colour numbers always take two digits, so that a digit in the next cell cannot join them.
void AppendColor(std::string& out, uint8_t index) {
  const uint8_t irc = ColorIndexToIrc(index);
  out += static_cast<char>('0' + irc / 10);
  out += static_cast<char>('0' + irc % 10);
}

void AppendFullColors(std::string& out, const TArtCell& cell) {
  AppendColor(out, cell.Fore);
  out += ',';
  AppendColor(out, cell.Back);
}

bool IsDigit(char32_t ch) { return ch >= '0' && ch <= '9'; }

// Whether the next cell of the row comes out without a code of its own and starts with a digit.
bool FollowedByDigit(const TArtPicture& picture, const TGridRect& region, int32_t col,
                     int32_t row) {
  if (col >= region.Right) return false;
  const TArtCell& cell = picture[col][row];
  const TArtCell& next = picture[col + 1][row];
  return next.Fore == cell.Fore && next.Back == cell.Back && IsDigit(next.Ch);
}

// The colours whose IRC numbers are below 10.
const std::array<bool, 256> OneDigitColors = [] {
  std::array<bool, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = ColorIndexToIrc(static_cast<uint8_t>(i)) < 10;
  return table;
}();

char32_t WrittenChar(char32_t ch) { return WrittenAsSpace(ch) ? U' ' : ch; }

void AppendChar(std::string& out, char32_t ch, bool utf8) {
  if (utf8) {
    AppendUtf8(out, ch);
  } else {
    out += static_cast<char>(ch);
  }
}

// U+FEFF as the file's first character would be read back as its byte-order mark, and the cell
// lost: a code in front keeps it a cell.
bool NeedsCodeInFront(char32_t ch, bool utf8, bool text_start) {
  return utf8 && text_start && ch == ByteOrderMarkCodePoint;
}

// Servers and clients trim the blanks at the end of a message: a row that ends in blanks whose
// background shows keeps them with a Ctrl-O after the last.
bool EndsInShownBlanks(const TArtPicture& picture, const TGridRect& inside, int32_t row) {
  if (inside.Right < inside.Left) return false;
  const TArtCell& last = picture[inside.Right][row];
  return WrittenChar(last.Ch) == U' ' && last.Back != BlankCell.Back;
}

void AppendFullRow(std::string& out, const TArtPicture& picture, const TGridRect& inside,
                   int32_t row, bool text_start) {
  const bool utf8 = picture.Encoding == TextEncoding::Utf8;
  uint8_t fore = BlankCell.Fore;
  uint8_t back = BlankCell.Back;
  for (int32_t col = inside.Left; col <= inside.Right; ++col) {
    const TArtCell& cell = picture[col][row];
    const char32_t ch = WrittenChar(cell.Ch);
    const bool blank_colours = cell.Fore == BlankCell.Fore && cell.Back == BlankCell.Back;
    const size_t before = out.size();
    if (cell.Back != back) {
      out += CtrlC;
      // A digit right after the lone reset byte would be read as a colour number, by IRC
      // clients and by our reader alike: it gets black on white spelled out.
      if (!blank_colours || IsDigit(ch)) AppendFullColors(out, cell);
    } else if (cell.Fore != fore) {
      out += CtrlC;
      // Likewise a comma after a foreground number, when a digit of the same colours follows,
      // would start a background number.
      if (ch == ',' && FollowedByDigit(picture, inside, col, row)) {
        AppendFullColors(out, cell);
      } else {
        AppendColor(out, cell.Fore);
      }
    }
    if (NeedsCodeInFront(ch, utf8, text_start && col == inside.Left) && out.size() == before) {
      out += CtrlC;
      AppendFullColors(out, cell);
    }
    AppendChar(out, ch, utf8);
    fore = cell.Fore;
    back = cell.Back;
  }
}

// The compact writing of one row: a shortest path over the row's cells, in bytes of codes.
//
// The state between two cells is the pair of current colours. A cell allows the pairs that show
// it: its own, or for a space any foreground with its background, for a full block any background
// with its foreground. Three values of a free colour are enough to try. While a colour stays the
// same over a run of cells, either some cell of the run needs it, and then it is the one the last
// cell before or the next cell after that needs that colour needs, or none does, and then black
// (for a foreground) or white (for a background) does as well: the run is entered by a code that
// has to write some colour anyway (or at the row's start, which is black on white), and these two
// cost that code no more than any other. So each cell has at most three pairs of colours (and
// a comma that a digit follows twice as many states, see Layer).
class CompactRowWriter {
 public:
  void Append(std::string& out, const TArtPicture& picture, const TGridRect& inside, int32_t row,
              bool text_start);

 private:
  static constexpr uint32_t Unreachable = UINT32_MAX / 4;
  static constexpr uint8_t NoColor = 0xFF;
  static constexpr char32_t FullBlock = 0x2588;

  struct Pair {
    uint8_t Fore;
    uint8_t Back;
    friend bool operator==(const Pair&, const Pair&) = default;
  };

  // A run's states, with the least bytes of codes that reach each and where from. Before a comma
  // that a digit follows, each pair has a second state: the colours set by a foreground alone,
  // which holds only while the next run starts with a code of its own.
  static constexpr uint8_t MaxStates = 6;
  struct Layer {
    uint8_t Count = 0;
    uint8_t MinAt = 0;
    Pair States[MaxStates];
    uint32_t Costs[MaxStates];
    uint8_t From[MaxStates];   // a state of the run before
    bool CodeNext[MaxStates];  // the next run must start with a code
  };

  // The codes a state may be reached by, before a comma that a digit follows: a foreground alone
  // or any other.
  enum class Forms : uint8_t { Any, NotForeAlone, ForeAloneOnly };

  // Which of a cell's colours the writer may choose.
  enum class Free : uint8_t { None, Fore, Back };

  // What the code before a character may be depends on whether it is a digit or a comma, and
  // for a comma whether a digit follows it.
  enum class CharKind : uint8_t { Digit, Comma, CommaBeforeDigit, Other };
  static CharKind KindOf(char32_t ch, bool digit_follows) {
    if (IsDigit(ch)) return CharKind::Digit;
    if (ch != ',') return CharKind::Other;
    return digit_follows ? CharKind::CommaBeforeDigit : CharKind::Comma;
  }

  static Free FreeColor(char32_t ch, bool utf8) {
    if (ch == U' ') return Free::Fore;
    if (utf8 && ch == FullBlock) return Free::Back;
    return Free::None;
  }

  // Whether a colour's number can take one digit: below 10, with no digit after it.
  static bool OneDigit(uint8_t index) { return OneDigitColors[index]; }

  // The bytes of the code that takes the colours from `from` to `to` before a character of that
  // kind, written to out when it is given; forced writes a code even when the colours stay.
  // Inlined, so that the path's search, which asks for bytes alone, writes nothing.
  [[gnu::always_inline]] static inline uint32_t Code(Pair from, Pair to, CharKind kind, Forms forms,
                                                     bool forced, std::string* out);

  static void AppendNumber(std::string& out, uint8_t index, bool two_digits) {
    const uint8_t irc = ColorIndexToIrc(index);
    if (irc >= 10 || two_digits) out += static_cast<char>('0' + irc / 10);
    out += static_cast<char>('0' + irc % 10);
  }

  // A cell of the row as the writing sees it.
  struct RowCell {
    char32_t Ch;  // as written
    Pair Colors;
    Free Kind;
    CharKind Before;
    Pair NextNeeded;  // the colours the next cell from here that needs each needs
  };

  std::vector<RowCell> cells_;
  std::vector<int32_t> runs_;  // the first cell of each run
  std::vector<Layer> layers_;  // of each run, after the row's start
  std::vector<uint8_t> path_;
};

uint32_t CompactRowWriter::Code(Pair from, Pair to, CharKind kind, Forms forms, bool forced,
                                std::string* out) {
  if (forms != Forms::ForeAloneOnly) {
    if (from == to && !forced) return 0;
    if (to == Pair{BlankCell.Fore, BlankCell.Back}) {
      // A digit would join the lone Ctrl-C as a colour number; Ctrl-O (plain) takes no number.
      if (out) *out += kind == CharKind::Digit ? CtrlO : CtrlC;
      return 1;
    }
  }
  const bool digit = kind == CharKind::Digit;
  // A foreground alone before a comma takes two digits, as the first version wrote it; before a
  // comma and a digit it would take both as a background number, unless a code follows.
  if (forms != Forms::NotForeAlone) {
    const bool two_digits = digit || kind != CharKind::Other || !OneDigit(to.Fore);
    const uint32_t fore_alone = two_digits ? 3 : 2;
    if (from.Back == to.Back) {
      if (out) {
        *out += CtrlC;
        AppendNumber(*out, to.Fore, two_digits);
      }
      return fore_alone;
    }
    // Onto white, Ctrl-O and the foreground alone are a byte shorter than both numbers.
    if (to.Back == BlankCell.Back) {
      if (out) {
        *out += CtrlO;
        *out += CtrlC;
        AppendNumber(*out, to.Fore, two_digits);
      }
      return 1 + fore_alone;
    }
    if (forms == Forms::ForeAloneOnly) return Unreachable;
  }
  if (out) {
    *out += CtrlC;
    AppendNumber(*out, to.Fore, false);
    *out += ',';
    AppendNumber(*out, to.Back, digit);
  }
  return (OneDigit(to.Fore) ? 3 : 4) + (OneDigit(to.Back) && !digit ? 1 : 2);
}

void CompactRowWriter::Append(std::string& out, const TArtPicture& picture, const TGridRect& inside,
                              int32_t row, bool text_start) {
  const bool utf8 = picture.Encoding == TextEncoding::Utf8;
  const int32_t cols = inside.Right - inside.Left + 1;
  if (cols <= 0) return;

  // From the right: each cell as the writing sees it, with the foreground and the background
  // that the next cell needing each needs.
  cells_.resize(static_cast<size_t>(cols) + 1);
  cells_[cols].NextNeeded = {NoColor, NoColor};
  for (int32_t i = cols - 1; i >= 0; --i) {
    const TArtCell& cell = picture[inside.Left + i][row];
    RowCell& c = cells_[i];
    c.Ch = WrittenChar(cell.Ch);
    c.Colors = {cell.Fore, cell.Back};
    c.Kind = FreeColor(c.Ch, utf8);
    c.Before = KindOf(c.Ch, i + 1 < cols && IsDigit(cells_[i + 1].Ch));
    const Pair next = cells_[i + 1].NextNeeded;
    c.NextNeeded = {c.Kind == Free::Fore ? next.Fore : cell.Fore,
                    c.Kind == Free::Back ? next.Back : cell.Back};
  }

  // The row's runs of like cells: a character of the same kind, the same free colour and the
  // same colours that show. A run has the states of its first cell, and is reached cheapest by
  // keeping them from its first cell on: any code inside it could have stood before its first
  // cell instead. So the path goes over runs, and the codes stand before their first cells.
  runs_.clear();
  runs_.push_back(0);
  for (int32_t i = 1; i < cols; ++i) {
    const RowCell& a = cells_[i - 1];
    const RowCell& b = cells_[i];
    const bool like = a.Kind == b.Kind && a.Before == b.Before &&
                      (b.Kind == Free::Fore || a.Colors.Fore == b.Colors.Fore) &&
                      (b.Kind == Free::Back || a.Colors.Back == b.Colors.Back);
    if (!like) runs_.push_back(i);
  }
  // U+FEFF as the text's first character takes a code in front (NeedsCodeInFront).
  const bool forced_first = NeedsCodeInFront(cells_[0].Ch, utf8, text_start);

  // From the left: each run's states and the cheapest way to each.
  const size_t runs = runs_.size();
  layers_.resize(runs + 1);
  Layer& start = layers_[0];
  start.Count = 1;
  start.MinAt = 0;
  start.States[0] = {BlankCell.Fore, BlankCell.Back};
  start.Costs[0] = 0;
  start.CodeNext[0] = false;
  Pair last_needed{BlankCell.Fore, BlankCell.Back};
  for (size_t r = 0; r < runs; ++r) {
    const int32_t first = runs_[r];
    const RowCell& cell = cells_[first];
    const bool forced = forced_first && r == 0;
    const Layer& before = layers_[r];
    Layer& layer = layers_[r + 1];
    layer.Count = 0;
    const auto add = [&layer](Pair pair) {
      for (uint8_t k = 0; k < layer.Count; ++k) {
        if (layer.States[k] == pair) return;
      }
      layer.States[layer.Count++] = pair;
    };
    // The run's cells need nothing of its free colour, so the next that needs it lies beyond.
    const Pair next = cells_[first + 1].NextNeeded;
    if (cell.Kind == Free::Fore) {
      add({BlankCell.Fore, cell.Colors.Back});
      if (last_needed.Fore != NoColor) add({last_needed.Fore, cell.Colors.Back});
      if (next.Fore != NoColor) add({next.Fore, cell.Colors.Back});
      last_needed.Back = cell.Colors.Back;
    } else if (cell.Kind == Free::Back) {
      add({cell.Colors.Fore, BlankCell.Back});
      if (last_needed.Back != NoColor) add({cell.Colors.Fore, last_needed.Back});
      if (next.Back != NoColor) add({cell.Colors.Fore, next.Back});
      last_needed.Fore = cell.Colors.Fore;
    } else {
      layer.States[0] = cell.Colors;
      layer.Count = 1;
      last_needed = cell.Colors;
    }
    const uint8_t pairs = layer.Count;
    const bool comma_before_digit = cell.Before == CharKind::CommaBeforeDigit;
    for (uint8_t k = 0; k < pairs; ++k) layer.CodeNext[k] = false;
    if (comma_before_digit) {
      for (uint8_t k = 0; k < pairs; ++k) {
        layer.States[pairs + k] = layer.States[k];
        layer.CodeNext[pairs + k] = true;
      }
      layer.Count = 2 * pairs;
    }

    // Every way in, from each state of the run before.
    uint32_t min = Unreachable;
    for (uint8_t k = 0; k < layer.Count; ++k) {
      const Pair to = layer.States[k];
      const Forms forms = !comma_before_digit ? Forms::Any
                          : layer.CodeNext[k] ? Forms::ForeAloneOnly
                                              : Forms::NotForeAlone;
      uint32_t best = Unreachable;
      uint8_t from = 0;
      for (uint8_t j = 0; j < before.Count; ++j) {
        const bool code_here = forced || before.CodeNext[j];
        const uint32_t cost =
            before.Costs[j] + Code(before.States[j], to, cell.Before, forms, code_here, nullptr);
        if (cost < best) {
          best = cost;
          from = j;
        }
      }
      layer.Costs[k] = best;
      layer.From[k] = from;
      if (best < min) {
        min = best;
        layer.MinAt = k;
      }
    }
  }

  // Back along the cheapest path, then the codes and characters along it.
  path_.resize(runs + 1);
  path_[runs] = layers_[runs].MinAt;
  for (size_t r = runs; r > 0; --r) path_[r - 1] = layers_[r].From[path_[r]];
  Pair current = layers_[0].States[0];
  bool code_here = forced_first;
  for (size_t r = 0; r < runs; ++r) {
    const Layer& layer = layers_[r + 1];
    const uint8_t state = path_[r + 1];
    const Pair next = layer.States[state];
    const int32_t first = runs_[r];
    const int32_t end = r + 1 < runs ? runs_[r + 1] : cols;
    const CharKind kind = cells_[first].Before;
    const Forms forms = kind != CharKind::CommaBeforeDigit ? Forms::Any
                        : layer.CodeNext[state]            ? Forms::ForeAloneOnly
                                                           : Forms::NotForeAlone;
    if (!(next == current) || code_here || forms == Forms::ForeAloneOnly) {
      Code(current, next, kind, forms, code_here, &out);
    }
    code_here = layer.CodeNext[state];
    current = next;
    for (int32_t i = first; i < end; ++i) AppendChar(out, cells_[i].Ch, utf8);
  }
}

// Whether the row holds a control code that the Compact writing leaves to the client.
bool HoldsControlCode(const TArtPicture& picture, const TGridRect& inside, int32_t row) {
  for (int32_t col = inside.Left; col <= inside.Right; ++col) {
    const char32_t ch = picture[col][row].Ch;
    if (ch < U' ' && !WrittenAsSpace(ch)) return true;
  }
  return false;
}

// Writes rows of one picture, keeping the compact writer's tables from row to row.
class RowWriter {
 public:
  RowWriter(const TArtPicture& picture, const TGridRect& inside, CodeWriting codes, RowEnd end)
      : picture_(picture),
        inside_(inside),
        codes_(codes),
        keep_blanks_(codes == CodeWriting::Compact || end == RowEnd::Kept) {}

  void Append(std::string& out, int32_t row) {
    const bool text_start = row == inside_.Top;
    if (codes_ == CodeWriting::Compact && !HoldsControlCode(picture_, inside_, row)) {
      compact_.Append(out, picture_, inside_, row, text_start);
    } else {
      AppendFullRow(out, picture_, inside_, row, text_start);
    }
    if (keep_blanks_ && EndsInShownBlanks(picture_, inside_, row)) out += CtrlO;
  }

 private:
  const TArtPicture& picture_;
  TGridRect inside_;
  CodeWriting codes_;
  bool keep_blanks_;
  CompactRowWriter compact_;
};

}  // namespace

std::string ArtFileText(const TArtPicture& picture, const TGridRect& region, CodeWriting codes,
                        RowEnd end) {
  const TGridRect inside = ClipToPicture(region, picture.Cols(), picture.Rows());
  std::string out;
  if (inside.Top > inside.Bottom) return out;
  const bool utf8 = picture.Encoding == TextEncoding::Utf8;
  // The longest cell is a full code and its character, up to four bytes in UTF-8.
  const int32_t cols = inside.Right >= inside.Left ? inside.Right - inside.Left + 1 : 0;
  out.reserve(static_cast<size_t>(inside.Bottom - inside.Top + 1) * (cols * (utf8 ? 10 : 7) + 3));

  RowWriter writer(picture, inside, codes, end);
  for (int32_t row = inside.Top; row <= inside.Bottom; ++row) {
    writer.Append(out, row);
    out += "\r\n";
  }
  return out;
}

std::string ArtRowText(const TArtPicture& picture, const TGridRect& region, int row,
                       CodeWriting codes, RowEnd end) {
  const TGridRect inside = ClipToPicture(region, picture.Cols(), picture.Rows());
  std::string out;
  if (row < inside.Top || row > inside.Bottom) return out;
  RowWriter(picture, inside, codes, end).Append(out, row);
  return out;
}

std::string ArtFileText(const TGridRect& region, CodeWriting codes) {
  return ArtFileText(ArtBuffer, region, codes);
}

bool WrittenAsSpace(char32_t ch) { return ch == 0 || ch == '\n' || ch == '\r'; }

int CellsWrittenAsSpace(const TArtPicture& picture, const TGridRect& region) {
  const TGridRect inside = ClipToPicture(region, picture.Cols(), picture.Rows());
  int cells = 0;
  for (int32_t row = inside.Top; row <= inside.Bottom; ++row) {
    for (int32_t col = inside.Left; col <= inside.Right; ++col) {
      if (WrittenAsSpace(picture[col][row].Ch)) ++cells;
    }
  }
  return cells;
}

std::string WrittenAsSpaceMessage(int cells) {
  if (cells == 0) return {};
  const std::string held =
      " a NUL, line feed or carriage return, which would cut the file or its line there: ";
  if (cells == 1) return "1 cell held" + held + "it was written as a space.";
  return std::to_string(cells) + " cells held" + held + "they were written as spaces.";
}

int ArtFileLines(const TArtPicture& picture, const TGridRect& region) {
  const TGridRect inside = ClipToPicture(region, picture.Cols(), picture.Rows());
  return inside.Top > inside.Bottom ? 0 : inside.Bottom - inside.Top + 1;
}

int ArtFileLines() { return ArtFileLines(ArtBuffer, SaveRegion); }

std::string ArtFileBytes(const TArtPicture& picture, const TGridRect& region, ByteOrderMarkUse mark,
                         CodeWriting codes) {
  const bool with_mark = mark == ByteOrderMarkUse::Keep && picture.Encoding == TextEncoding::Utf8 &&
                         picture.ByteOrderMark;
  return (with_mark ? std::string(Utf8ByteOrderMark) : std::string()) +
         ArtFileText(picture, region, codes);
}

std::string ArtFileBytes(ByteOrderMarkUse mark, CodeWriting codes) {
  return ArtFileBytes(ArtBuffer, SaveRegion, mark, codes);
}

bool WriteArtFile(const std::filesystem::path& file, Prompter& prompter, ByteOrderMarkUse mark,
                  LinkUse links, CodeWriting codes) {
  return WriteFileBytes(file, ArtFileBytes(mark, codes), prompter, links);
}

}  // namespace vantile
