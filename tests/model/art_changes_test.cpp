// SPDX-License-Identifier: GPL-3.0-or-later
// The picture's writers record what they change and tell the listeners; nothing else does.
#include "model/art_changes.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantile {
namespace {

// Writes down every call it gets.
class RecordingListener : public ArtListener {
 public:
  void CellChanged(CellPos cell) override { Cells.push_back(cell); }
  void EverythingChanged() override { ++Everything; }

  // In call order with repeats kept, unlike the record from TakeArtChanges, which lists a cell
  // once.
  std::vector<CellPos> Cells;
  int Everything = 0;
};

class ArtChangesTest : public testing::Test {
 protected:
  // The order matters: ClearArt itself records a change of everything, which the take then
  // discards, and the listener joins last so that it does not count this clear.
  void SetUp() override {
    ClearArt();
    TakeArtChanges();
    AddArtListener(listener);
  }
  // The listener is a member of the fixture and dies with it, so it must not stay registered for
  // the next test.
  void TearDown() override { RemoveArtListener(listener); }

  RecordingListener listener;
};

TEST_F(ArtChangesTest, SetCellRecordsItsCellOnceAndTellsEveryWrite) {
  SetCell(3, 4, 9, 2, 'x');
  SetCell(3, 4, 9, 2, 'y');
  SetCell(5, 0, 1, 1, 'z');
  // Both writes to (3, 4) reach the listener, while the record below holds that cell once, in the
  // order of first writing.
  EXPECT_EQ(listener.Cells, (std::vector<CellPos>{{3, 4}, {3, 4}, {5, 0}}));
  const ChangedCells changes = TakeArtChanges();
  EXPECT_FALSE(changes.Everything());
  EXPECT_EQ(changes.Cells(), (std::vector<CellPos>{{3, 4}, {5, 0}}));
  EXPECT_TRUE(TakeArtChanges().Empty());  // taken: the record starts again
}

TEST_F(ArtChangesTest, WritesOutsideThePictureChangeNothing) {
  SetCell(-1, 0, 1, 1, 'x');
  SetCell(ArtCols, 0, 1, 1, 'x');
  SetCell(0, ArtRows, 1, 1, 'x');
  EXPECT_TRUE(listener.Cells.empty());
  EXPECT_TRUE(PendingArtChanges().Empty());
}

TEST_F(ArtChangesTest, ClearingOrCopyingIntoThePictureChangesEverything) {
  // The picture is already blank after SetUp, yet clearing it still counts: the report follows the
  // call, not a comparison of cells.
  ClearArt();
  EXPECT_EQ(listener.Everything, 1);
  EXPECT_TRUE(TakeArtChanges().Everything());

  CopyArt(UndoBuffer, ArtBuffer);  // the snapshot is not shown: nothing changed
  EXPECT_EQ(listener.Everything, 1);
  EXPECT_TRUE(PendingArtChanges().Empty());

  // The snapshot equals the picture here, and copying it back is still reported as a change of
  // everything.
  CopyArt(ArtBuffer, UndoBuffer);
  EXPECT_EQ(listener.Everything, 2);
  EXPECT_TRUE(TakeArtChanges().Everything());
}

TEST_F(ArtChangesTest, WritesIntoAnotherPictureAreNotRecorded) {
  TArtPicture other{};
  SetCell(other, 1, 1, 4, 4, 'q');
  ClearArt(other);
  EXPECT_EQ(other[1][1], BlankCell);
  EXPECT_TRUE(listener.Cells.empty());
  EXPECT_EQ(listener.Everything, 0);
  EXPECT_TRUE(PendingArtChanges().Empty());
}

TEST_F(ArtChangesTest, EveryCellListedCountsAsEverything) {
  for (int col = 0; col < ArtCols; ++col) {
    for (int row = 0; row < ArtRows; ++row) SetCell(col, row, 1, 2, ' ');
  }
  // Once all the picture's cells are listed, the record turns into Everything and its list is
  // empty. Whoever reads the changes must therefore ask Everything first, as an empty list alone
  // does not mean that nothing changed.
  const ChangedCells changes = TakeArtChanges();
  EXPECT_TRUE(changes.Everything());
  EXPECT_TRUE(changes.Cells().empty());
}

TEST_F(ArtChangesTest, ARemovedListenerIsToldNothing) {
  RemoveArtListener(listener);
  SetCell(0, 0, 1, 1, 'x');
  ClearArt();
  EXPECT_TRUE(listener.Cells.empty());
  EXPECT_EQ(listener.Everything, 0);
  AddArtListener(listener);  // for TearDown
}

}  // namespace
}  // namespace vantile
