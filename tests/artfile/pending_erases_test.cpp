// SPDX-License-Identifier: GPL-3.0-or-later
#include "artfile/pending_erases.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "art_fixtures.h"

namespace vantile {
namespace {

using namespace testing_art;

// One step of a reading: a cell written, an erase, or the picture growing to hold a cell.
struct Step {
  // Row, Below and Above erases share these fields, so each kind reads only some of them; Write
  // and Grow take Col and Row as one cell.
  enum Kind { Write, Erase, Below, Above, Grow } What;
  int Col = 0;  // Erase: the first column
  int Row = 0;  // Below, Above: the row they start from
  int To = 0;   // Erase: the last column
  char Ch = 0;  // Write: the character; an erase: its blank's character
};

Step Write(int col, int row, char ch) { return {Step::Write, col, row, 0, ch}; }
// The row comes first here, while Write and Grow take the column first. Both ends are included:
// EraseRow(1, 0, 5, 'x') blanks six cells.
Step EraseRow(int row, int from, int to, char blank) { return {Step::Erase, from, row, to, blank}; }
Step EraseBelow(int row, char blank) { return {Step::Below, 0, row, 0, blank}; }
Step EraseAbove(int row, char blank) { return {Step::Above, 0, row, 0, blank}; }
Step Grow(int col, int row) { return {Step::Grow, col, row, 0, 0}; }

// No step leaves a '.' behind, so a cell that still holds the fill was reached by no write or
// erase.
constexpr TArtCell Fill{7, 0, '.'};
// The bound on growth in both replays; the last cell a picture can grow to hold is column 47, row
// 39.
constexpr ArtSize Largest{48, 40};

// An erase's blank also differs by its background, as the reader's do.
TArtCell Blank(char ch) { return {7, static_cast<uint8_t>(ch % 16), static_cast<char32_t>(ch)}; }

// The steps as they were done before erases were put off: every cell at once.
TArtPicture Eager(TArtPicture picture, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    switch (s.What) {
      case Step::Write:
        // Writes use foreground 1 and erases 7, so a write and an erase with the same letter still
        // compare as different.
        picture[s.Col][s.Row] = {1, 2, static_cast<char32_t>(s.Ch)};
        break;
      case Step::Erase:
        for (int col = s.Col; col <= s.To; ++col) picture[col][s.Row] = Blank(s.Ch);
        break;
      case Step::Below:
      case Step::Above:
        // The row and column counts are read when the step runs, so cells added by a later Grow
        // stay untouched by this erase.
        for (int row = 0; row < picture.Rows(); ++row) {
          // The named row itself is spared. Below 1 starts at row 2 and Above 5 ends at row 4, so
          // Below -1 covers the whole picture.
          if (s.What == Step::Below ? row <= s.Row : row >= s.Row) continue;
          for (int col = 0; col < picture.Cols(); ++col) picture[col][row] = Blank(s.Ch);
        }
        break;
      case Step::Grow:
        picture.GrowToHold(s.Col, s.Row, Fill, Largest);
        break;
    }
  }
  return picture;
}

TArtPicture Lazy(TArtPicture picture, const std::vector<Step>& steps) {
  // Constructed with the widest the picture may become, not its present width, since a Grow step
  // can widen it while erases are pending.
  PendingErases erases(picture, Largest.Cols);
  for (const Step& s : steps) {
    switch (s.What) {
      case Step::Write:
        // The notice comes before the store, so an erase noted earlier that is settled for this
        // cell now cannot blank the new character.
        erases.Written(s.Col, s.Row);
        picture[s.Col][s.Row] = {1, 2, static_cast<char32_t>(s.Ch)};
        break;
      case Step::Erase:
        erases.EraseInRow(s.Row, s.Col, s.To, Blank(s.Ch));
        break;
      case Step::Below:
        erases.EraseRowsBelow(s.Row, Blank(s.Ch));
        break;
      case Step::Above:
        erases.EraseRowsAbove(s.Row, Blank(s.Ch));
        break;
      case Step::Grow:
        // The erases are not told of growth, yet cells added here must keep the fill even where a
        // pending erase of rows would reach them.
        picture.GrowToHold(s.Col, s.Row, Fill, Largest);
        break;
    }
  }
  // Needed before the return: the result is built from picture before erases goes out of scope, so
  // anything still pending would be missing from it.
  erases.Apply();
  return picture;
}

std::vector<Step> Repeated(int times, const std::vector<Step>& steps) {
  std::vector<Step> all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), steps.begin(), steps.end());
  return all;
}

// Each cell ends as the last write or erase that covered it left it, as if every erase had
// taken effect when it came.
TEST(PendingErasesTest, CellsEndAsEagerErasesLeaveThem) {
  const struct {
    std::string Name;
    std::vector<Step> Steps;
  } cases[] = {
      {"a write after an erase stands, one before it goes",
       {Write(1, 1, 'a'), EraseRow(1, 0, 5, 'x'), Write(2, 1, 'b')}},
      {"nested erases of one row, the narrow one later",
       {Write(0, 2, 'a'), Write(9, 2, 'b'), EraseRow(2, 0, 9, 'x'), Write(4, 2, 'c'),
        EraseRow(2, 3, 5, 'y'), Write(3, 2, 'd')}},
      {"a wide erase after narrow ones covers them",
       {EraseRow(0, 2, 3, 'x'), EraseRow(0, 6, 8, 'y'), Write(7, 0, 'a'), EraseRow(0, 0, 9, 'z')}},
      {"overlapping erases, neither covering the other",
       {EraseRow(3, 0, 5, 'x'), Write(1, 3, 'a'), EraseRow(3, 4, 9, 'y'), Write(5, 3, 'b'),
        EraseRow(3, 2, 6, 'z')}},
      {"rows below, then a row's own erase, then rows above",
       {Write(0, 0, 'a'), Write(3, 4, 'b'), EraseBelow(1, 'x'), Write(2, 5, 'c'),
        EraseRow(5, 1, 4, 'y'), EraseAbove(5, 'z'), Write(0, 1, 'd')}},
      {"rows below a lower row, then below a higher one",
       {EraseBelow(6, 'x'), Write(1, 7, 'a'), EraseBelow(2, 'y'), Write(1, 8, 'b'),
        EraseBelow(4, 'z')}},
      {"rows above a higher row, then above a lower one",
       {EraseAbove(3, 'x'), Write(1, 1, 'a'), EraseAbove(8, 'y'), Write(1, 2, 'b'),
        EraseAbove(5, 'z')}},
      {"the whole picture after erases of every kind",
       {EraseRow(1, 0, 3, 'x'), EraseAbove(4, 'y'), EraseBelow(2, 'z'), Write(0, 0, 'a'),
        EraseBelow(-1, 'w'), Write(1, 1, 'b'), EraseRow(1, 0, 0, 'v')}},
      {"cells the picture grows by after an erase keep the fill",
       {EraseBelow(-1, 'x'), Grow(30, 25), Write(30, 25, 'a'), EraseRow(25, 0, 20, 'y'),
        EraseAbove(12, 'z'), Grow(45, 39), EraseBelow(30, 'w')}},
      {"a row erased more often than it is wide is put in order on the way",
       Repeated(40, {EraseRow(1, 5, 5, 'x'), Write(6, 1, 'a'), EraseRow(1, 7, 9, 'y'),
                     EraseRow(1, 0, 2, 'z'), Write(1, 1, 'b'), EraseBelow(0, 'w'), Write(3, 3, 'c'),
                     EraseRow(1, 3, 3, 'v')})},
      {"and what it holds then stands over the erases of rows noted before",
       [] {
         // Row 1 lies in both erases of rows, and the later 'v' wins over 'w'. With the steps
         // below, its columns 0 to 9 end as v v x y v a v z z v.
         std::vector<Step> steps = {EraseBelow(0, 'w'), EraseAbove(2, 'v'), EraseRow(1, 7, 8, 'z')};
         // 100 erases of one row, more than its 20 columns and more than the 48 it could grow to.
         const std::vector<Step> row =
             Repeated(50, {EraseRow(1, 2, 2, 'x'), EraseRow(1, 3, 3, 'y')});
         steps.insert(steps.end(), row.begin(), row.end());
         steps.push_back(Write(5, 1, 'a'));
         return steps;
       }()},
  };
  for (const auto& c : cases) {
    // Both replays take their own copy of start, and an empty string from Differences means the
    // results agree.
    const TArtPicture start(20, 10, Fill);
    EXPECT_EQ(Differences(Eager(start, c.Steps), Lazy(start, c.Steps)), "") << c.Name;
  }
}

// The same over many random readings of a picture that grows, with erases that overlap in
// every way, of a few rows so that they meet often.
TEST(PendingErasesTest, RandomReadingsEndAsEagerErasesLeaveThem) {
  // A fixed seed, so the run number in a failure message leads back to the same steps.
  std::mt19937 random(25);
  // Gives 0 to n - 1; n must be at least 1, which the callers below ensure.
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int run = 0; run < 3000; ++run) {
    const TArtPicture start(4 + below(10), 3 + below(8), Fill);
    // Only its size matters: it follows the growth so that later steps pick cells that exist by
    // then. Writes and erases are not applied to it.
    TArtPicture grown = start;
    std::vector<Step> steps;
    const int count = 1 + below(300);
    for (int i = 0; i < count; ++i) {
      const char ch = static_cast<char>('a' + below(26));
      const int col = below(grown.Cols());
      const int row = below(grown.Rows());
      switch (below(9)) {
        case 0:
        case 1:
        case 2:
          steps.push_back(Write(col, row, ch));
          break;
        case 3:
        case 4:
          // The last column runs from col to the right edge, so the range is never empty or
          // outside the picture.
          steps.push_back(EraseRow(row, col, col + below(grown.Cols() - col), ch));
          break;
        case 5:
          // From -1, which erases everything, to the last row, which erases nothing.
          steps.push_back(EraseBelow(below(grown.Rows() + 1) - 1, ch));
          break;
        case 6:
          // From 0, which erases nothing, to the row count, which erases everything.
          steps.push_back(EraseAbove(below(grown.Rows() + 1), ch));
          break;
        case 7:
          // Growth comes in about one turn of 72; the other turns that land here add no step, so
          // steps may be shorter than count.
          if (below(8) == 0) {
            steps.push_back(Grow(below(Largest.Cols), below(Largest.Rows)));
            grown.GrowToHold(steps.back().Col, steps.back().Row, Fill, Largest);
          }
          break;
        default:
          steps.push_back(EraseRow(row, col, col, ch));
          break;
      }
    }
    ASSERT_EQ(Differences(Eager(start, steps), Lazy(start, steps)), "") << "run " << run;
  }
}

}  // namespace
}  // namespace vantile
