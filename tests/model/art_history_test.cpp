// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo step by step: what comes back, what redo keeps, and what a step costs.
#include "model/art_history.h"

#include <gtest/gtest.h>

#include <string>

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
