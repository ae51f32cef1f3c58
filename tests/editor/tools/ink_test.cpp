// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tools/ink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/fakes/fake_tool_host.h"

namespace vantile {
namespace {

// Checks the helpers that drawing tools share for turning points into cell changes. The first
// tests take single cells: painting one half, reading the colours of both halves, mirroring a
// character and storing one. The later tests take whole paint calls, where PaintHeard runs
// PaintPoints with an ink and a target that record what they are given, and finally the overlay,
// which is compared by the cells it reports to the host. Cells travel as a ShownCell, the cell
// together with its encoding, because the same character value reads differently in bytes and in
// UTF-8.
constexpr char32_t Upper = U'\u2580';
constexpr char32_t Lower = U'\u2584';
constexpr char32_t Full = U'\u2588';

// For UTF-8 cells ch is the code point itself, so block characters can be passed directly.
ShownCell Utf8Cell(uint8_t fore, uint8_t back, char32_t ch) {
  return {{fore, back, ch}, TextEncoding::Utf8};
}

// The cell rule of half-block mode: the painted half takes the colour, the other half keeps its
// own, and the cell reuses its colours so that the fewest of them change.
TEST(InkTest, TheHalfBlockCellRuleReusesTheCellsColours) {
  const struct {
    const char* Name;
    ShownCell Was;
    CellHalf Half;
    uint8_t Color;
    ShownCell Becomes;
  } cases[] = {
      {"a blank cell's upper half", Utf8Cell(0, 15, ' '), CellHalf::Upper, 9,
       Utf8Cell(9, 15, Upper)},
      {"its lower half", Utf8Cell(0, 15, ' '), CellHalf::Lower, 9, Utf8Cell(9, 15, Lower)},
      {"the other half of an upper block in its colour: a full block", Utf8Cell(9, 15, Upper),
       CellHalf::Lower, 9, Utf8Cell(9, 15, Full)},
      {"an upper block's upper half in the background: a space that keeps the foreground",
       Utf8Cell(9, 15, Upper), CellHalf::Upper, 15, Utf8Cell(9, 15, ' ')},
      {"an upper block's upper half in a third colour", Utf8Cell(9, 15, Upper), CellHalf::Upper, 4,
       Utf8Cell(4, 15, Upper)},
      {"a lower block's upper half: the lower block keeps its foreground", Utf8Cell(9, 15, Lower),
       CellHalf::Upper, 4, Utf8Cell(9, 4, Lower)},
      {"a full block's lower half", Utf8Cell(9, 15, Full), CellHalf::Lower, 3,
       Utf8Cell(9, 3, Upper)},
      {"a full block's half in its colour stays", Utf8Cell(9, 15, Full), CellHalf::Upper, 9,
       Utf8Cell(9, 15, Full)},
      {"a space's lower half in its foreground: both colours reused", Utf8Cell(9, 15, ' '),
       CellHalf::Lower, 9, Utf8Cell(9, 15, Lower)},
      {"a half in the colour it shows stays", Utf8Cell(9, 15, Upper), CellHalf::Upper, 9,
       Utf8Cell(9, 15, Upper)},
      {"a space of one colour twice stays", Utf8Cell(4, 4, ' '), CellHalf::Lower, 4,
       Utf8Cell(4, 4, ' ')},
      {"a letter shows its background twice", Utf8Cell(2, 6, 'A'), CellHalf::Upper, 6,
       Utf8Cell(2, 6, ' ')},
      {"a letter's half in another colour", Utf8Cell(2, 6, 'A'), CellHalf::Lower, 2,
       Utf8Cell(2, 6, Lower)},
      {"bytes stay bytes for a space",
       {{0, 15, 'A'}, TextEncoding::Bytes},
       CellHalf::Upper,
       15,
       {{0, 15, ' '}, TextEncoding::Bytes}},
      {"bytes take UTF-8 for a half block",
       {{0, 15, ' '}, TextEncoding::Bytes},
       CellHalf::Lower,
       0,
       Utf8Cell(0, 15, Lower)},
  };
  // Two checks run on each case: the exact cell, which pins down which colours are reused, and the
  // colours its halves show, which must hold for any choice of character. For example, 9 on 15
  // with a lower block shows 15 above 9; painting the upper half 4 gives 9 on 4 with the same
  // block, which shows 4 above 9.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const ShownCell becomes = WithHalf(c.Was, c.Half, c.Color);
    // Adding 0 turns the uint8_t colours into int, so a failure prints numbers instead of
    // characters.
    EXPECT_EQ(becomes, c.Becomes) << becomes.Cell.Fore + 0 << " " << becomes.Cell.Back + 0 << " "
                                  << static_cast<uint32_t>(becomes.Cell.Ch);
    // Whatever the rule chose, the two halves show what was painted.
    const HalfColors was = HalfColorsOf(c.Was);
    const HalfColors shown = HalfColorsOf(becomes);
    EXPECT_EQ(c.Half == CellHalf::Upper ? shown.Upper : shown.Lower, c.Color);
    // The half that was not painted is compared with what it showed before, not with the old
    // foreground or background, since the two may trade places: a full block 9 on 15 painted 3
    // below becomes an upper block 9 on 3, and its upper half still shows 9.
    EXPECT_EQ(c.Half == CellHalf::Upper ? shown.Lower : shown.Upper,
              c.Half == CellHalf::Upper ? was.Lower : was.Upper);
  }
}

TEST(InkTest, TheHalvesACellShows) {
  // The halves are listed upper first, with foreground 1 and background 2 kept different so that a
  // swap shows. The shade U+2592 counts as background in both halves, like a space.
  const struct {
    ShownCell Cell;
    HalfColors Halves;
  } cases[] = {
      {Utf8Cell(1, 2, Full), {1, 1}},
      {Utf8Cell(1, 2, Upper), {1, 2}},
      {Utf8Cell(1, 2, Lower), {2, 1}},
      {Utf8Cell(1, 2, ' '), {2, 2}},
      {Utf8Cell(1, 2, U'\u2592'), {2, 2}},
      {{{1, 2, 0xDB}, TextEncoding::Bytes}, {2, 2}},  // a letter in Windows-1252, no block
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HalfColorsOf(c.Cell), c.Halves) << static_cast<uint32_t>(c.Cell.Cell.Ch);
  }
}

TEST(InkTest, MirroredCharactersFaceTheOtherWay) {
  // Columns swaps left and right, Rows swaps top and bottom. A slash turns into a backslash under
  // either one, so both together give the slash back, while a round bracket changes under Columns
  // but not under Rows.
  const struct {
    char32_t Ch;
    Mirroring Mirror;
    char32_t Mirrored;
  } cases[] = {
      {U'\u258C', {.Columns = true}, U'\u2590'},  // ▌ ▐
      {U'\u258C', {.Rows = true}, U'\u258C'},
      {U'\u2580', {.Rows = true}, U'\u2584'},  // ▀ ▄
      {U'\u2580', {.Columns = true}, U'\u2580'},
      {U'/', {.Columns = true}, U'\\'},
      {U'/', {.Rows = true}, U'\\'},
      {U'/', {.Columns = true, .Rows = true}, U'/'},
      {U'(', {.Columns = true}, U')'},
      {U']', {.Columns = true}, U'['},
      {U'{', {.Columns = true}, U'}'},
      {U'<', {.Columns = true}, U'>'},
      {U'(', {.Rows = true}, U'('},
      {U'\u00AB', {.Columns = true}, U'\u00BB'},  // « »
      {U'\u250C', {.Columns = true}, U'\u2510'},  // ┌ ┐
      {U'\u250C', {.Rows = true}, U'\u2514'},     // ┌ └
      {U'\u250C', {.Columns = true, .Rows = true}, U'\u2518'},
      {U'\u255D', {.Columns = true}, U'\u255A'},  // ╝ ╚
      {U'\u255D', {.Rows = true}, U'\u2557'},     // ╝ ╗
      {U'\u251C', {.Columns = true}, U'\u2524'},  // ├ ┤
      {U'\u252C', {.Rows = true}, U'\u2534'},     // ┬ ┴
      {U'\u2598', {.Columns = true}, U'\u259D'},  // ▘ ▝
      {U'\u2598', {.Rows = true}, U'\u2596'},     // ▘ ▖
      {U'\u2598', {.Columns = true, .Rows = true}, U'\u2597'},
      {U'\u2599', {.Columns = true}, U'\u259F'},  // ▙ ▟
      {U'\u2599', {.Rows = true}, U'\u259B'},     // ▙ ▛
      {U'\u256D', {.Rows = true}, U'\u2570'},     // ╭ ╰
      {U'x', {.Columns = true, .Rows = true}, U'x'},
      {U'\u2588', {.Columns = true, .Rows = true}, U'\u2588'},
      {U'\u2590', {}, U'\u2590'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MirroredCharacter(c.Ch, c.Mirror), c.Mirrored)
        << static_cast<uint32_t>(c.Ch) << " " << c.Mirror.Columns << c.Mirror.Rows;
    // Mirrored twice, a character is itself again.
    EXPECT_EQ(MirroredCharacter(c.Mirrored, c.Mirror), c.Ch) << static_cast<uint32_t>(c.Ch);
  }
}

TEST(InkTest, ACharacterIsStoredAsTypingStoresIt) {
  // A picture of bytes keeps its encoding while Windows-1252 has the character: the euro sign is
  // stored as 0x80. The shade U+2592 is not in that set, so the cell becomes UTF-8, with its
  // colours unchanged.
  const struct {
    ShownCell Cell;
    char32_t Ch;
    ShownCell Becomes;
  } cases[] = {
      {{{1, 2, 'a'}, TextEncoding::Bytes}, U'x', {{1, 2, 'x'}, TextEncoding::Bytes}},
      {{{1, 2, 'a'}, TextEncoding::Bytes}, U'\u20AC', {{1, 2, 0x80}, TextEncoding::Bytes}},
      {{{1, 2, 'a'}, TextEncoding::Bytes}, U'\u2592', Utf8Cell(1, 2, U'\u2592')},
      {Utf8Cell(1, 2, 'a'), U'\u20AC', Utf8Cell(1, 2, U'\u20AC')},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithCharacter(c.Cell, c.Ch), c.Becomes) << static_cast<uint32_t>(c.Ch);
    // Reading back must undo the storing in either encoding: 0x80 in a cell of bytes is U+20AC
    // again.
    EXPECT_EQ(CodePointOf(WithCharacter(c.Cell, c.Ch)), c.Ch);
  }
}

// What an ink heard: the cell and half of each point it painted, and how the point was mirrored;
// the cell comes from the target, which is told of it after the ink.
struct Heard {
  // Filled in by PaintHeard after painting, because the ink is not told where its cell lies.
  CellPos Cell;
  CellHalf Half;
  // True when the point painted is an image across the middle column; Rows is the same for the
  // middle row.
  bool Columns;
  bool Rows;

  friend bool operator==(const Heard&, const Heard&) = default;
};

// Reads from the host's picture but writes nothing back, so painting leaves the host as it was and
// several calls can share one host. It keeps a reference, so the host must outlive it.
class RecordingTarget : public PaintTarget {
 public:
  explicit RecordingTarget(const ToolHost& host) : host_(host) {}
  // The picture is indexed without a range check, so the cell must lie inside it.
  ShownCell At(CellPos cell) const override {
    return {host_.Picture()[cell.Col][cell.Row], host_.Picture().Encoding};
  }
  // The painted cell is dropped; the order of the calls is kept, since PaintHeard matches
  // positions to ink calls by it.
  void Put(CellPos cell, const ShownCell&) override { Cells.push_back(cell); }
  std::vector<CellPos> Cells;

 private:
  const ToolHost& host_;
};

// Returns what the ink heard, in painting order. The ink records the half and the mirroring, the
// target records the position, and the two lists are joined at the end.
std::vector<Heard> PaintHeard(const ToolHost& host, PointGrid grid,
                              const std::vector<CellPos>& points) {
  std::vector<Heard> heard;
  RecordingTarget target(host);
  PaintPoints(host, target, grid, points,
              [&](const ShownCell& cell, CellHalf half, Mirroring mirrored) {
                // The empty position is a placeholder until the loop below.
                heard.push_back({CellPos{}, half, mirrored.Columns, mirrored.Rows});
                return cell;
              });
  // Relies on one Put for each ink call, in the same order; otherwise positions would land on the
  // wrong entries.
  for (size_t i = 0; i < heard.size(); ++i) heard[i].Cell = target.Cells[i];
  return heard;
}

// The mirror images lie across the picture's middle column and row; a point on the axis, or one
// reached twice, is painted once, and points off the picture are left out.
TEST(InkTest, PointsArePaintedOnceWithTheirMirrorImages) {
  FakeToolHost host(TArtPicture(5, 3, BlankCell));
  host.Chosen.MirrorColumns = true;
  // With 5 columns the image of column c is 4 - c, so column 2 is its own image. The listed {4, 0}
  // adds nothing, because the image of {0, 0} has already painted it; that is why its entry says
  // mirrored.
  EXPECT_EQ(PaintHeard(host, PointGrid::Cells, {{0, 0}, {2, 1}, {4, 0}, {0, 0}, {7, 1}, {-1, 0}}),
            (std::vector<Heard>{{{0, 0}, CellHalf::Upper, false, false},
                                {{4, 0}, CellHalf::Upper, true, false},
                                {{2, 1}, CellHalf::Upper, false, false}}));

  host.Chosen.MirrorRows = true;
  // Two mirrors give four points: the point itself, then its image across the columns, across the
  // rows, and across both.
  EXPECT_EQ(PaintHeard(host, PointGrid::Cells, {{1, 0}}),
            (std::vector<Heard>{{{1, 0}, CellHalf::Upper, false, false},
                                {{3, 0}, CellHalf::Upper, true, false},
                                {{1, 2}, CellHalf::Upper, false, true},
                                {{3, 2}, CellHalf::Upper, true, true}}));

  // On half cells a point's row counts halves: the picture's 3 rows are 6 pixel rows.
  host.Chosen.MirrorColumns = false;
  // Pixel row 1 is the lower half of cell row 0. Its image is pixel row 5 - 1 = 4, the upper half
  // of cell row 2. Pixel row 6 is just past the last one and is left out.
  EXPECT_EQ(PaintHeard(host, PointGrid::HalfCells, {{1, 1}, {1, 6}}),
            (std::vector<Heard>{{{1, 0}, CellHalf::Lower, false, false},
                                {{1, 2}, CellHalf::Upper, false, true}}));
}

TEST(InkTest, PointsOfTheGridUnderThePointer) {
  FakeToolHost host(TArtPicture(7, 4, BlankCell));
  EXPECT_EQ(GridSize(host, PointGrid::Cells), (ArtSize{7, 4}));
  EXPECT_EQ(GridSize(host, PointGrid::HalfCells), (ArtSize{7, 8}));
  // On whole cells the half under the pointer makes no difference; on half cells row 2 becomes
  // pixel row 4 for the upper half and 5 for the lower.
  EXPECT_EQ(PointOf({{3, 2}, CellHalf::Lower}, PointGrid::Cells), (CellPos{3, 2}));
  EXPECT_EQ(PointOf({{3, 2}, CellHalf::Upper}, PointGrid::HalfCells), (CellPos{3, 4}));
  EXPECT_EQ(PointOf({{3, 2}, CellHalf::Lower}, PointGrid::HalfCells), (CellPos{3, 5}));
  EXPECT_EQ(DrawingGrid({}), PointGrid::Cells);
  EXPECT_EQ(DrawingGrid({.HalfBlock = true}), PointGrid::HalfCells);
}

// A new overlay tells the host of each cell whose overlay came, went or changed, and of no other.
TEST(InkTest, AnOverlayTellsOfTheCellsThatChanged) {
  FakeToolHost host(TArtPicture(6, 2, BlankCell));
  OverlayCells overlay;
  OverlayCells first;
  first.Put({0, 0}, Utf8Cell(1, 1, 'a'));
  first.Put({1, 0}, Utf8Cell(1, 1, 'b'));
  first.Put({2, 0}, Utf8Cell(1, 1, 'c'));
  // The overlay starts empty, so all three cells count as having come.
  overlay.Replace(host, first);
  EXPECT_EQ(host.OverlayCells.size(), 3u);

  // Forget the first three reports, so that the list below holds those of the second Replace
  // alone.
  host.OverlayCells.clear();
  OverlayCells second;
  second.Put({1, 0}, Utf8Cell(1, 1, 'b'));  // the same
  second.Put({2, 0}, Utf8Cell(1, 1, 'x'));  // changed
  second.Put({3, 1}, Utf8Cell(1, 1, 'd'));  // came
  overlay.Replace(host, second);            // and (0, 0) went
  std::vector<CellPos> told = host.OverlayCells;
  // Sorting keeps the check independent of the order in which the overlay reports its cells.
  std::sort(told.begin(), told.end(), [](CellPos a, CellPos b) { return CellKey(a) < CellKey(b); });
  EXPECT_EQ(told, (std::vector<CellPos>{{0, 0}, {2, 0}, {3, 1}}));
  EXPECT_FALSE(overlay.Find({0, 0}));
  EXPECT_EQ(overlay.Find({2, 0}), Utf8Cell(1, 1, 'x'));

  // Painted into, the overlay reads the picture where it has no cell of its own.
  OverlayCells painted;
  // The overlay is still empty here, so the first read falls back to the picture's blank cell and
  // its encoding.
  OverlayTarget target(host, painted);
  EXPECT_EQ(target.At({5, 1}), (ShownCell{BlankCell, TextEncoding::Bytes}));
  target.Put({5, 1}, Utf8Cell(3, 3, 'z'));
  EXPECT_EQ(target.At({5, 1}), Utf8Cell(3, 3, 'z'));
  // Put went into the overlay; the picture underneath must stay unchanged.
  EXPECT_EQ(host.Art[5][1], BlankCell);
}

}  // namespace
}  // namespace vantile
