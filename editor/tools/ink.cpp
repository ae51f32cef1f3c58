// SPDX-License-Identifier: GPL-3.0-or-later
// The tools' points, paint targets, inks and mirror images.
#include "editor/tools/ink.h"

#include <algorithm>
#include <array>
#include <utility>

#include "model/code_page.h"

namespace vantile {
namespace {

// Turns lists of grid points into painted cells. PaintPoints maps each point to its cell and half,
// reads that cell from a PaintTarget, passes it through an Ink and puts the result back, so the
// same ink serves the picture and a preview. PointMarks keeps a point from being inked twice, and
// WithHalf and WithCharacter build the new cell in an encoding that can hold its character.
constexpr char32_t Space = U' ';
constexpr char32_t UpperHalf = U'\u2580';
constexpr char32_t LowerHalf = U'\u2584';
constexpr char32_t FullBlock = U'\u2588';

// Takes the column from the high 32 bits and the row from the low ones, so it must stay the
// inverse of CellKey, which makes the keys of OverlayCells.
CellPos CellOfKey(uint64_t key) {
  return {static_cast<int>(key >> 32), static_cast<int>(key & 0xFFFFFFFF)};
}

}  // namespace

PointGrid DrawingGrid(const ToolOptions& options) {
  return options.HalfBlock ? PointGrid::HalfCells : PointGrid::Cells;
}

ArtSize GridSize(const ToolHost& host, PointGrid grid) {
  const TArtPicture& picture = host.Picture();
  return {picture.Cols(), grid == PointGrid::HalfCells ? picture.Rows() * 2 : picture.Rows()};
}

// The lower half of cell row 5 is point row 5 * 2 + 1 = 11; PaintPoints halves it to get back to
// row 5.
CellPos PointOf(PointerCell pointer, PointGrid grid) {
  if (grid == PointGrid::Cells) return pointer.Cell;
  return {pointer.Cell.Col, pointer.Cell.Row * 2 + (pointer.Half == CellHalf::Lower ? 1 : 0)};
}

PointMarks::PointMarks(ArtSize grid, size_t expected) : cols_(grid.Cols) {
  // On a grid of 80 by 25, 2000 points, up to 4 expected points use the array, 5 to 7 the set, and
  // 8 or more the bits, as 8 * 256 = 2048 reaches 2000.
  const size_t points = static_cast<size_t>(grid.Cols) * static_cast<size_t>(grid.Rows);
  // A set takes some 32 bytes a point, the bits an eighth of a byte a point of the grid.
  if (expected <= few_.size()) {
    use_few_ = true;
  } else if (expected * 256 >= points) {
    bits_.assign(points, false);
  } else {
    some_.reserve(expected * 2);
  }
}

bool PointMarks::Mark(CellPos point) {
  if (use_few_) {
    const uint64_t key = CellKey(point);
    // Only the filled slots are searched: an unused one holds 0, which is also the key of column
    // 0, row 0.
    const auto end = few_.begin() + static_cast<std::ptrdiff_t>(few_count_);
    if (std::find(few_.begin(), end, key) != end) return false;
    if (few_count_ < few_.size()) {
      few_[few_count_++] = key;
      return true;
    }
    // More than expected: the set takes over.
    use_few_ = false;
    // Reached with the fifth distinct point, when all four slots are full, so the whole array
    // moves over and the new point is added below.
    some_.insert(few_.begin(), few_.end());
  }
  // Empty bits mean that the set is in use.
  if (bits_.empty()) return some_.insert(CellKey(point)).second;
  const size_t at =
      static_cast<size_t>(point.Row) * static_cast<size_t>(cols_) + static_cast<size_t>(point.Col);
  if (bits_[at]) return false;
  bits_[at] = true;
  return true;
}

ShownCell PictureTarget::At(CellPos cell) const {
  const TArtPicture& picture = host_.Picture();
  return {picture[cell.Col][cell.Row], picture.Encoding};
}

void PictureTarget::Put(CellPos cell, const ShownCell& value) {
  // The switch must come before the write, since WriteCell takes the value in the picture's
  // encoding.
  if (value.Encoding == TextEncoding::Utf8 && host_.Picture().Encoding == TextEncoding::Bytes) {
    host_.MakePictureUtf8();
  }
  host_.WriteCell(cell, value.Cell);
}

std::optional<ShownCell> OverlayCells::Find(CellPos cell) const {
  const auto found = cells_.find(CellKey(cell));
  if (found == cells_.end()) return std::nullopt;
  return found->second;
}

void OverlayCells::Put(CellPos cell, const ShownCell& value) { cells_[CellKey(cell)] = value; }

void OverlayCells::Replace(ToolHost& host, OverlayCells next) {
  // This loop reports the cells that go or change and the next one those that are new, so no cell
  // is reported twice.
  for (const auto& [key, value] : cells_) {
    const auto kept = next.cells_.find(key);
    if (kept == next.cells_.end() || !(kept->second == value)) host.OverlayChanged(CellOfKey(key));
  }
  for (const auto& [key, value] : next.cells_) {
    if (!cells_.contains(key)) host.OverlayChanged(CellOfKey(key));
  }
  // Swapped in after the calls, so during OverlayChanged Find still answers with the old cells.
  cells_ = std::move(next.cells_);
}

ShownCell OverlayTarget::At(CellPos cell) const {
  // The preview's own paint comes first: when both halves of a cell are painted, the second half
  // must build on the first.
  if (const auto painted = cells_.Find(cell)) return *painted;
  const TArtPicture& picture = host_.Picture();
  return {picture[cell.Col][cell.Row], picture.Encoding};
}

Ink BrushInk(const ToolHost& host, MouseButton button) {
  const PickedColors colors = host.Colors();
  const ToolOptions& options = host.Options();
  if (options.HalfBlock) {
    const uint8_t color = button == MouseButton::Right ? colors.Back : colors.Fore;
    return [color](const ShownCell& cell, CellHalf half, Mirroring) {
      return WithHalf(cell, half, color);
    };
  }
  // Colours, options and character are copied into the ink, so one ink paints alike throughout
  // even if the picker changes.
  return [colors, options, ch = host.BrushCharacter()](const ShownCell& cell, CellHalf,
                                                       Mirroring mirrored) {
    ShownCell painted = cell;
    if (options.PaintFore) painted.Cell.Fore = colors.Fore;
    if (options.PaintBack) painted.Cell.Back = colors.Back;
    if (options.PaintCharacter) painted = WithCharacter(painted, MirroredCharacter(ch, mirrored));
    return painted;
  };
}

void PaintPoints(const ToolHost& host, PaintTarget& target, PointGrid grid,
                 const std::vector<CellPos>& points, const Ink& ink) {
  const ArtSize size = GridSize(host, grid);
  const ToolOptions& options = host.Options();
  const bool mirrors = options.MirrorColumns || options.MirrorRows;
  PointMarks painted(size, points.size() * (mirrors ? 4 : 1));
  const auto paint = [&](CellPos point, Mirroring mirrored) {
    // The bounds test must come first, as Mark indexes its bits by the point without checking.
    if (!InsideGrid(point, size.Cols, size.Rows) || !painted.Mark(point)) return;
    const bool halves = grid == PointGrid::HalfCells;
    const CellPos cell{point.Col, halves ? point.Row / 2 : point.Row};
    const CellHalf half = halves && point.Row % 2 == 1 ? CellHalf::Lower : CellHalf::Upper;
    target.Put(cell, ink(target.At(cell), half, mirrored));
  };
  for (const CellPos point : points) {
    // With 80 columns, column 3 mirrors to 80 - 1 - 3 = 76. The point itself is painted before its
    // images, so one on the middle column of an odd width keeps the unturned character.
    const CellPos across{size.Cols - 1 - point.Col, size.Rows - 1 - point.Row};
    paint(point, {});
    if (options.MirrorColumns) paint({across.Col, point.Row}, {.Columns = true});
    if (options.MirrorRows) paint({point.Col, across.Row}, {.Rows = true});
    if (options.MirrorColumns && options.MirrorRows) paint(across, {.Columns = true, .Rows = true});
  }
}

char32_t CodePointOf(const ShownCell& cell) {
  if (cell.Encoding == TextEncoding::Utf8) return cell.Cell.Ch;
  return ByteToCodePoint(static_cast<uint8_t>(cell.Cell.Ch));
}

ShownCell WithCharacter(ShownCell cell, char32_t ch) {
  if (cell.Encoding == TextEncoding::Bytes) {
    if (const auto byte = CharToByte(ch)) {
      cell.Cell.Ch = *byte;
      return cell;
    }
    // Only this cell changes encoding here; the picture follows when PictureTarget::Put writes it.
    cell.Encoding = TextEncoding::Utf8;
  }
  cell.Cell.Ch = ch;
  return cell;
}

HalfColors HalfColorsOf(const ShownCell& cell) {
  const TArtCell& c = cell.Cell;
  switch (CodePointOf(cell)) {
    case FullBlock:
      return {c.Fore, c.Fore};
    case UpperHalf:
      return {c.Fore, c.Back};
    case LowerHalf:
      return {c.Back, c.Fore};
    default:
      return {c.Back, c.Back};
  }
}

ShownCell WithHalf(const ShownCell& cell, CellHalf half, uint8_t color) {
  HalfColors shown = HalfColorsOf(cell);
  (half == CellHalf::Upper ? shown.Upper : shown.Lower) = color;
  const TArtCell& was = cell.Cell;
  struct Way {
    char32_t Ch;
    uint8_t Fore;
    uint8_t Back;
  };
  // The ways to show the two colours, in the order a tie takes them; the colour that a way does
  // not show keeps what the cell had.
  std::array<Way, 2> ways{};
  if (shown.Upper == shown.Lower) {
    ways = {{{Space, was.Fore, shown.Upper}, {FullBlock, shown.Upper, was.Back}}};
  } else {
    ways = {{{UpperHalf, shown.Upper, shown.Lower}, {LowerHalf, shown.Lower, shown.Upper}}};
  }
  const char32_t had = CodePointOf(cell);
  // A space with foreground 7 and background 0 whose upper half turns 4 must show 4 over 0. The
  // upper half block costs 2 + 1 = 3 and the lower one 4 + 1 = 5, so the upper one wins.
  const auto cost = [&](const Way& way) {
    // Twice the colour changes, and one more for a character that changes, so that a tie keeps
    // the character.
    return 2 * ((way.Fore != was.Fore) + (way.Back != was.Back)) + (way.Ch != had);
  };
  // The strict comparison leaves an equal cost to the first way.
  const Way& best = cost(ways[1]) < cost(ways[0]) ? ways[1] : ways[0];
  ShownCell result = cell;
  result.Cell.Fore = best.Fore;
  result.Cell.Back = best.Back;
  return WithCharacter(result, best.Ch);
}

}  // namespace vantile
