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
// with its foreground. Of the colours a free one can take only those some cell of the row needs
// (and black and white, the row's start and the one-digit choice) are worth trying: a free colour
// that no cell needs is only ever set by a code that has to write some colour anyway, and black
// or white costs that code no more. So each cell has at most one state per colour the row uses.
class CompactRowWriter {
 public:
  void Append(std::string& out, const TArtPicture& picture, const TGridRect& inside, int32_t row,
              bool text_start);

 private:
  static constexpr uint32_t Unreachable = UINT32_MAX / 4;
  static constexpr uint8_t NotUsed = 0xFF;

  // Which of a cell's colours the writer may choose.
  enum class Free : uint8_t { None, Fore, Back };

  // A cell's states: its free colour runs over the row's candidates for it.
  struct Layer {
    Free Kind = Free::None;
    uint8_t Fore = BlankCell.Fore;  // when Kind is not Fore
    uint8_t Back = BlankCell.Back;  // when Kind is not Back
    uint32_t First = 0;             // its states' place in costs_ and preds_
    uint32_t Count = 1;
    uint32_t Min = 0;    // the least cost of its states
    uint32_t MinAt = 0;  // and which state has it
  };

  struct Pair {
    uint8_t Fore;
    uint8_t Back;
    friend bool operator==(const Pair&, const Pair&) = default;
  };

  static Free FreeColor(char32_t ch, bool utf8) {
    if (ch == U' ') return Free::Fore;
    if (utf8 && ch == FullBlock) return Free::Back;
    return Free::None;
  }

  Pair StateOf(const Layer& layer, uint32_t state) const {
    switch (layer.Kind) {
      case Free::Fore:
        return {fores_[state], layer.Back};
      case Free::Back:
        return {layer.Fore, backs_[state]};
      case Free::None:
        break;
    }
    return {layer.Fore, layer.Back};
  }

  // The state of layer that is pair, or Count when it has none.
  uint32_t StateFor(const Layer& layer, Pair pair) const {
    switch (layer.Kind) {
      case Free::Fore:
        return pair.Back == layer.Back && fore_at_[pair.Fore] != NotUsed ? fore_at_[pair.Fore]
                                                                         : layer.Count;
      case Free::Back:
        return pair.Fore == layer.Fore && back_at_[pair.Back] != NotUsed ? back_at_[pair.Back]
                                                                         : layer.Count;
      case Free::None:
        break;
    }
    return pair == Pair{layer.Fore, layer.Back} ? 0 : layer.Count;
  }

  // The cheapest state of layer with back as its background, or Count.
  uint32_t CheapestWithBack(const Layer& layer, uint8_t back) const {
    switch (layer.Kind) {
      case Free::Fore:
        return back == layer.Back ? layer.MinAt : layer.Count;
      case Free::Back:
        return back_at_[back] != NotUsed ? back_at_[back] : layer.Count;
      case Free::None:
        break;
    }
    return back == layer.Back ? 0 : layer.Count;
  }

  uint32_t Cost(const Layer& layer, uint32_t state) const { return costs_[layer.First + state]; }

  static uint32_t Digits(uint8_t index, bool digit_follows) {
    return ColorIndexToIrc(index) < 10 && !digit_follows ? 1 : 2;
  }

  // The bytes of the code that takes the colours from `from` to `to` before ch, written to out
  // when it is given; forced writes a code even when the colours stay.
  static uint32_t Code(Pair from, Pair to, char32_t ch, bool forced, std::string* out);

  static void AppendNumber(std::string& out, uint8_t index, bool digit_follows) {
    const uint8_t irc = ColorIndexToIrc(index);
    if (irc >= 10 || digit_follows) out += static_cast<char>('0' + irc / 10);
    out += static_cast<char>('0' + irc % 10);
  }

  static constexpr char32_t FullBlock = 0x2588;

  std::vector<Layer> layers_;
  std::vector<uint32_t> costs_;
  std::vector<uint8_t> preds_;  // each state's state of the layer before
  std::vector<uint8_t> fores_;  // the candidates for a free foreground
  std::vector<uint8_t> backs_;  // and for a free background
  std::array<uint8_t, 256> fore_at_{};
  std::array<uint8_t, 256> back_at_{};
  std::vector<uint32_t> path_;
};

uint32_t CompactRowWriter::Code(Pair from, Pair to, char32_t ch, bool forced, std::string* out) {
  if (from == to && !forced) return 0;
  const bool digit = IsDigit(ch);
  if (to == Pair{BlankCell.Fore, BlankCell.Back}) {
    // A digit would join the lone Ctrl-C as a colour number; Ctrl-O (plain) takes no number.
    if (out) *out += digit ? CtrlO : CtrlC;
    return 1;
  }
  // A foreground alone before a comma would take the comma, and a digit after it, as the start
  // of a background number: there both colours are written.
  if (from.Back == to.Back && ch != ',') {
    if (out) {
      *out += CtrlC;
      AppendNumber(*out, to.Fore, digit);
    }
    return 1 + Digits(to.Fore, digit);
  }
  if (out) {
    *out += CtrlC;
    AppendNumber(*out, to.Fore, false);
    *out += ',';
    AppendNumber(*out, to.Back, digit);
  }
  return 2 + Digits(to.Fore, false) + Digits(to.Back, digit);
}

void CompactRowWriter::Append(std::string& out, const TArtPicture& picture, const TGridRect& inside,
                              int32_t row, bool text_start) {
  const bool utf8 = picture.Encoding == TextEncoding::Utf8;
  const int32_t cols = inside.Right - inside.Left + 1;
  if (cols <= 0) return;

  // The colours some cell needs, and black and white.
  fore_at_.fill(NotUsed);
  back_at_.fill(NotUsed);
  fores_.clear();
  backs_.clear();
  const auto add = [](std::vector<uint8_t>& list, std::array<uint8_t, 256>& at, uint8_t color) {
    if (at[color] == NotUsed) {
      at[color] = static_cast<uint8_t>(list.size());
      list.push_back(color);
    }
  };
  add(fores_, fore_at_, BlankCell.Fore);
  add(backs_, back_at_, BlankCell.Back);
  for (int32_t col = inside.Left; col <= inside.Right; ++col) {
    const TArtCell& cell = picture[col][row];
    const Free free = FreeColor(WrittenChar(cell.Ch), utf8);
    if (free != Free::Fore) add(fores_, fore_at_, cell.Fore);
    if (free != Free::Back) add(backs_, back_at_, cell.Back);
  }

  // Forward: each cell's states with the least bytes of codes that reach them.
  layers_.clear();
  costs_.clear();
  preds_.clear();
  Layer start;
  start.First = 0;
  costs_.push_back(0);
  preds_.push_back(0);
  layers_.push_back(start);
  for (int32_t col = inside.Left; col <= inside.Right; ++col) {
    const TArtCell& cell = picture[col][row];
    const char32_t ch = WrittenChar(cell.Ch);
    const bool forced = NeedsCodeInFront(ch, utf8, text_start && col == inside.Left);
    const Layer& before = layers_.back();
    Layer layer;
    layer.Kind = FreeColor(ch, utf8);
    layer.Fore = cell.Fore;
    layer.Back = cell.Back;
    layer.First = static_cast<uint32_t>(costs_.size());
    layer.Count = layer.Kind == Free::Fore   ? static_cast<uint32_t>(fores_.size())
                  : layer.Kind == Free::Back ? static_cast<uint32_t>(backs_.size())
                                             : 1;
    layer.Min = Unreachable;
    const Pair cheapest = StateOf(before, before.MinAt);
    for (uint32_t state = 0; state < layer.Count; ++state) {
      const Pair to = StateOf(layer, state);
      // From the same colours without a code, from the cheapest state with the same background,
      // or from the cheapest of all: the codes' costs depend on nothing else.
      uint32_t best = before.Min + Code(cheapest, to, ch, forced, nullptr);
      uint32_t from = before.MinAt;
      const uint32_t same_back = CheapestWithBack(before, to.Back);
      if (same_back < before.Count) {
        const uint32_t cost =
            Cost(before, same_back) + Code(StateOf(before, same_back), to, ch, forced, nullptr);
        if (cost < best) {
          best = cost;
          from = same_back;
        }
      }
      const uint32_t same = StateFor(before, to);
      if (same < before.Count) {
        const uint32_t cost = Cost(before, same) + Code(to, to, ch, forced, nullptr);
        if (cost <= best) {
          best = cost;
          from = same;
        }
      }
      costs_.push_back(best);
      preds_.push_back(static_cast<uint8_t>(from));
      if (best < layer.Min) {
        layer.Min = best;
        layer.MinAt = state;
      }
    }
    layers_.push_back(layer);
  }

  // Back along the cheapest path, then the codes and characters along it.
  path_.resize(layers_.size());
  path_.back() = layers_.back().MinAt;
  for (size_t i = layers_.size() - 1; i > 0; --i) {
    path_[i - 1] = preds_[layers_[i].First + path_[i]];
  }
  for (int32_t col = inside.Left; col <= inside.Right; ++col) {
    const size_t i = static_cast<size_t>(col - inside.Left) + 1;
    const char32_t ch = WrittenChar(picture[col][row].Ch);
    const bool forced = NeedsCodeInFront(ch, utf8, text_start && col == inside.Left);
    Code(StateOf(layers_[i - 1], path_[i - 1]), StateOf(layers_[i], path_[i]), ch, forced, &out);
    AppendChar(out, ch, utf8);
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
