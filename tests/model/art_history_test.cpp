// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo step by step: what comes back, what redo keeps, and what a step costs.
#include "model/art_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/code_page.h"

namespace vantile {
namespace {

class ArtHistoryTest : public testing::Test {
 protected:
  void SetUp() override { ClearArt(); }

  // A load as the reader makes it: it says it is about to write the whole picture, writes it
  // behind the listeners' back and then tells them of the whole.
  static void Load(char32_t top_left) {
    ArtRewriting();
    ClearArt(ArtBuffer);
    for (int col = 0; col < ArtCols; ++col) SetCell(ArtBuffer, col, 7, 4, 1, '#');
    SetCell(ArtBuffer, 0, 0, 4, 1, top_left);
    ArtRewritten();
  }
};

// Each character of the script is an action on the history: a lower-case letter paints it at the
// top-left cell as a step of its own, L loads a picture with an L there, U is Undo, R is Redo.
TEST_F(ArtHistoryTest, StepsGoBackAndForwardInOrder) {
  struct Case {
    const char* Script;
    char32_t TopLeft;
    bool CanUndo;
    bool CanRedo;
  };
  const Case cases[] = {
      {"", ' ', false, false},     {"U", ' ', false, false},     {"R", ' ', false, false},
      {"ab", 'b', true, false},    {"abU", 'a', true, true},     {"abUU", ' ', false, true},
      {"abUUU", ' ', false, true}, {"abUURR", 'b', true, false}, {"abUURRR", 'b', true, false},
      {"abcUUR", 'b', true, true}, {"abUc", 'c', true, false},  // a new change cuts redo off
      {"abUcR", 'c', true, false}, {"aLU", 'a', true, true},    // undo past a load
      {"aLUUR", 'a', true, true},  {"aLURb", 'b', true, false},  {"aLUUURR", 'L', true, false},
  };
  for (const Case& c : cases) {
    ClearArt();
    ArtHistory history;
    for (const char* action = c.Script; *action; ++action) {
      if (*action == 'U') {
        history.Undo();
      } else if (*action == 'R') {
        history.Redo();
      } else if (*action == 'L') {
        Load('L');
        history.EndStep();
      } else {
        SetCell(0, 0, 9, 2, static_cast<char32_t>(*action));
        history.EndStep();
      }
    }
    EXPECT_EQ(ArtBuffer[0][0].Ch, c.TopLeft) << c.Script;
    EXPECT_EQ(history.CanUndo(), c.CanUndo) << c.Script;
    EXPECT_EQ(history.CanRedo(), c.CanRedo) << c.Script;
  }
}

TEST_F(ArtHistoryTest, UndoBringsBackTheWholePictureAsItWasBeforeTheStep) {
  SetCell(3, 3, 1, 2, 'k');
  ArtHistory history;
  const TArtPicture before = ArtBuffer;
  // One step that writes a cell twice and rewrites the picture between: a load after a stroke.
  SetCell(3, 3, 5, 6, 'x');
  SetCell(3, 3, 7, 8, 'y');
  Load('z');
  SetCell(3, 3, 9, 9, 'w');
  EXPECT_TRUE(history.CanUndo());  // before the step is ended
  history.EndStep();
  const TArtPicture after = ArtBuffer;

  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(ArtBuffer, before);
  ASSERT_TRUE(history.Redo());
  EXPECT_EQ(ArtBuffer, after);
}

TEST_F(ArtHistoryTest, UndoTellsTheListenersOfEveryCellItWrites) {
  ArtHistory history;
  SetCell(1, 2, 9, 2, 'a');
  SetCell(4, 5, 9, 2, 'b');
  history.EndStep();
  TakeArtChanges();
  history.Undo();
  const ChangedCells changes = TakeArtChanges();
  EXPECT_FALSE(changes.Everything());
  EXPECT_EQ(changes.Cells(), (std::vector<CellPos>{{4, 5}, {1, 2}}));
}

TEST_F(ArtHistoryTest, AStepThatTurnsThePictureIntoUtf8GoesBackToItsBytes) {
  SetCell(0, 0, 1, 0, 0x80);  // the euro sign's byte
  ArtHistory history;
  MakeUtf8(ArtBuffer);
  SetCell(1, 0, 1, 0, U'\u2588');
  history.EndStep();
  EXPECT_EQ(ArtBuffer[0][0].Ch, U'\u20AC');

  history.Undo();
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Bytes);
  EXPECT_EQ(ArtBuffer[0][0].Ch, 0x80u);
  EXPECT_EQ(ArtBuffer[1][0].Ch, U' ');
  history.Redo();
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Utf8);
  EXPECT_EQ(ArtBuffer[0][0].Ch, U'\u20AC');
  EXPECT_EQ(ArtBuffer[1][0].Ch, U'\u2588');
}

TEST_F(ArtHistoryTest, NothingChangedIsNoStep) {
  SetCell(2, 2, 9, 2, 'a');
  ArtHistory history;
  SetCell(2, 2, 9, 2, 'a');  // the same again
  history.EndStep();
  Load(' ');
  ClearArt();
  SetCell(2, 2, 9, 2, 'a');  // a rewrite that ends as it began
  history.EndStep();
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.UndoSteps(), 0u);
}

TEST_F(ArtHistoryTest, KeepsTheNewestThousandStepsAsDifferences) {
  ArtHistory history;
  for (size_t step = 0; step <= ArtHistory::MaxSteps; ++step) {
    SetCell(static_cast<int>(step % ArtCols), static_cast<int>(step / ArtCols), 3, 4, 'x');
    history.EndStep();
  }
  EXPECT_EQ(history.UndoSteps(), ArtHistory::MaxSteps);
  // A step of one cell costs a small fraction of a picture.
  EXPECT_LT(history.Bytes(), ArtHistory::MaxSteps * ArtCols * ArtRows * sizeof(TArtCell) / 20);

  while (history.Undo()) {
  }
  EXPECT_EQ(ArtBuffer[0][0].Ch, U'x');  // the oldest step is gone
  EXPECT_EQ(ArtBuffer[1][0].Ch, U' ');
  EXPECT_EQ(history.RedoSteps(), ArtHistory::MaxSteps);
}

// What UndoBuffer holds at most while the history keeps no snapshot: its start value, or less.
constexpr size_t StartPictureCells = size_t{ArtCols} * ArtRows;

// A picture of busy cells, every one another character and pair of colours, from a seed.
TArtPicture BusyPicture(ArtSize size, uint32_t seed, TextEncoding encoding) {
  TArtPicture picture(size.Cols, size.Rows);
  uint32_t n = seed;
  for (TArtCell& cell : picture.Cells()) {
    n = n * 1664525 + 1013904223;
    const char32_t ch = encoding == TextEncoding::Utf8 ? 0x2580 + (n >> 8) % 0x20 : (n >> 8) % 256;
    cell = {static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16), ch};
  }
  picture.Encoding = encoding;
  picture.ByteOrderMark = encoding == TextEncoding::Utf8 && seed % 2 == 1;
  picture.Info.Title = "seed " + std::to_string(seed);
  return picture;
}

// Each character of the script is one step over a picture of the largest size, or U (Undo) or R
// (Redo); after every action the picture must be, field for field, the one a list of the pictures
// after each step says, and between steps the history keeps no copy of it.
TEST_F(ArtHistoryTest, UndoAndRedoOfLargePicturesAreExact) {
  constexpr ArtSize Other{640, 1500};
  // p: a few cells far apart; s: a stroke that passes some cells twice, the second time back to
  // what they held; l: a load behind the listeners' back, told before and after; m: a rewrite
  // that changes a few cells; z: a new size, to the largest or from it; n: Start New; u: the
  // picture turned into UTF-8 and a block typed; x: cells, then a load, then cells, in one step.
  const char* const scripts[] = {
      "psUURR",  "psUpUR",    "lpUUURRR",    "pzpUUURRR", "lmUURR",
      "npuUUUR", "xsUURRUUR", "zlzUUUURRRR", "mmUlURR",
  };
  for (const char* script : scripts) {
    ResizeArt(MaxArtCols, MaxArtRows);
    CopyArt(ArtBuffer, BusyPicture(MaxArtSize, 1, TextEncoding::Bytes));
    ArtHistory history;
    std::vector<TArtPicture> states{ArtBuffer};
    size_t now = 0;
    uint32_t seed = 2;
    const auto paint = [&](int col, int row) {
      SetCell(col, row, static_cast<uint8_t>(seed), static_cast<uint8_t>(seed * 7),
              'A' + seed % 26);
    };
    const auto load = [&](ArtSize size, TextEncoding encoding) {
      ArtRewriting();
      ArtBuffer = BusyPicture(size, seed, encoding);
      ArtRewritten();
    };
    for (const char* action = script; *action; ++action, ++seed) {
      const std::string at = std::string(script) + " at " + std::to_string(action - script);
      if (*action == 'U' || *action == 'R') {
        const bool back = *action == 'U';
        const bool possible = back ? now > 0 : now + 1 < states.size();
        ASSERT_EQ(back ? history.Undo() : history.Redo(), possible) << at;
        if (possible) now = back ? now - 1 : now + 1;
      } else {
        const ArtSize size{ArtBuffer.Cols(), ArtBuffer.Rows()};
        switch (*action) {
          case 'p':
            paint(0, 0);
            paint(size.Cols - 1, size.Rows - 1);
            paint(size.Cols / 2, size.Rows / 2);
            break;
          case 's':
            for (int i = 0; i < 3000; ++i) {
              const TArtCell was = ArtBuffer[i % size.Cols][i % size.Rows];
              paint(i % size.Cols, i % size.Rows);
              if (i % 3 == 0) SetCell(i % size.Cols, i % size.Rows, was.Fore, was.Back, was.Ch);
            }
            break;
          case 'l':
            load(MaxArtSize, seed % 2 ? TextEncoding::Utf8 : TextEncoding::Bytes);
            break;
          case 'm': {
            TArtPicture changed = ArtBuffer;
            for (int i = 0; i < 10; ++i) changed[i * 37 % size.Cols][i * 101 % size.Rows].Ch = 'm';
            ArtRewriting();
            ArtBuffer = changed;
            ArtRewritten();
            break;
          }
          case 'z':
            ResizeArt(size == MaxArtSize ? Other.Cols : MaxArtCols,
                      size == MaxArtSize ? Other.Rows : MaxArtRows);
            break;
          case 'n':
            CopyArt(ArtBuffer, TArtPicture(MaxArtCols, MaxArtRows, {3, 5, ' '}));
            break;
          case 'u':
            MakeUtf8(ArtBuffer);
            SetCell(1, 1, 4, 4, U'\u2588');
            break;
          case 'x':
            paint(2, 2);
            load(Other, TextEncoding::Bytes);
            paint(3, 3);
            break;
        }
        history.EndStep();
        if (ArtBuffer != states[now]) {
          states.resize(now + 1);
          states.push_back(ArtBuffer);
          ++now;
        }
      }
      ASSERT_TRUE(ArtBuffer == states[now]) << at;
      EXPECT_EQ(history.CanUndo(), now > 0) << at;
      EXPECT_EQ(history.CanRedo(), now + 1 < states.size()) << at;
      EXPECT_LE(UndoBuffer.Cells().size(), StartPictureCells) << at;
    }
  }
}

TEST_F(ArtHistoryTest, BetweenStepsTheLargestPictureIsNotKeptTwice) {
  ResizeArt(MaxArtCols, MaxArtRows);
  ArtHistory history;
  for (int step = 0; step < 100; ++step) {
    SetCell(step * 9, step * 19, 4, 5, 'o');
    history.EndStep();
  }
  const size_t picture_bytes = ArtBuffer.Cells().size() * sizeof(TArtCell);
  EXPECT_LT(history.Bytes(), picture_bytes / 100);
  EXPECT_LE(UndoBuffer.Cells().size(), StartPictureCells);
  // A stroke under way keeps only the cells it changed, too.
  for (int col = 0; col < MaxArtCols; ++col) SetCell(col, 7, 1, 2, '-');
  EXPECT_LE(UndoBuffer.Cells().size(), StartPictureCells);
  history.EndStep();
  EXPECT_LT(history.Bytes(), picture_bytes / 100);
  while (history.Undo()) {
  }
  EXPECT_EQ(ArtBuffer, TArtPicture(MaxArtCols, MaxArtRows, BlankCell));
}

// A writer that fills the picture and only then says so leaves nothing to undo the picture with:
// the steps before it go, so that no undo brings back a picture that never was.
TEST_F(ArtHistoryTest, ARewriteToldOnlyAfterwardsIsWhereUndoStops) {
  ArtHistory history;
  SetCell(0, 0, 9, 2, 'a');
  history.EndStep();
  SetCell(1, 0, 9, 2, 'b');
  ClearArt(ArtBuffer);
  SetCell(ArtBuffer, 4, 4, 1, 1, 'z');
  ArtRewritten();
  history.EndStep();
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.Undo());
  EXPECT_EQ(ArtBuffer[4][4].Ch, U'z');
  // What comes after it is undone as usual.
  SetCell(5, 5, 9, 2, 'c');
  history.EndStep();
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(ArtBuffer[5][5].Ch, U' ');
  EXPECT_EQ(ArtBuffer[4][4].Ch, U'z');
}

TEST_F(ArtHistoryTest, ClearForgetsEveryStep) {
  ArtHistory history;
  SetCell(0, 0, 9, 2, 'a');
  history.EndStep();
  SetCell(0, 0, 9, 2, 'b');
  history.EndStep();
  history.Undo();
  history.Clear();
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.Bytes(), 0u);
  EXPECT_EQ(ArtBuffer[0][0].Ch, U'a');
}

}  // namespace
}  // namespace vantile
