// SPDX-License-Identifier: GPL-3.0-or-later
#include "selection/ui/selection_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "model/art_buffer.h"
#include "model/save_region.h"
#include "render/ui/qt_colors.h"
#include "settings/settings.h"
#include "tests/fakes/other_palette.h"

namespace vantile {
namespace {

// Drives a TdlgSelection with simulated mouse and key events and checks what it draws and what it
// leaves in SaveRegion. The picture and SaveRegion are globals shared with the dialog, so a test
// fills them first, then calls Open, then acts through Drag or a button. Pixels grabbed from the
// grid show which cells are highlighted and in which palette colours. OK writes the selected
// region to SaveRegion, while the other ways out leave it as it was.
class SelectionDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearArt();
    SaveRegion = {0, 0, 0, 0};
  }
  void TearDown() override {
    QTest::mouseRelease(Grid().viewport(), Qt::LeftButton);
    dialog.hide();
  }
  void Open() {
    dialog.open();  // modal, but returns at once
    // A failed ASSERT returns from Open only, so the calling test still runs on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  }
  QAbstractScrollArea& Grid() { return *dialog.findChild<QAbstractScrollArea*>("dg2"); }
  QPushButton& Button(const char* name) { return *dialog.findChild<QPushButton*>(name); }
  // Cells are 8 by 16 pixels, and the added 3 and 7 put the point inside the cell. Unscrolled,
  // cell (10, 12) gives (83, 199); the cell must be in view.
  QPoint At(int col, int row) {
    const CellViewport& view = dialog.Range().View();
    return {(col - view.LeftCol()) * 8 + 3, (row - view.TopRow()) * 16 + 7};
  }
  void Drag(CellPos from, CellPos to) {
    QTest::mousePress(Grid().viewport(), Qt::LeftButton, {}, At(from.Col, from.Row));
    QTest::mouseMove(Grid().viewport(), At(to.Col, to.Row));
    QTest::mouseRelease(Grid().viewport(), Qt::LeftButton, {}, At(to.Col, to.Row));
  }
  // Counts exact matches only, so dots drawn over a highlighted cell in another colour are left
  // out.
  int HighlightedPixels() {
    const QImage image = Grid().viewport()->grab().toImage();
    const QColor highlight = Grid().palette().color(QPalette::Highlight);
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == highlight;
    }
    return n;
  }

  // Must stay above dialog: members are built in this order, and the dialog's constructor takes
  // the font.
  GlyphFont font;  // glyphs do not matter here
  TdlgSelection dialog{ArtBuffer, font};
};

TEST_F(SelectionDialogTest, Layout) {
  EXPECT_EQ(dialog.windowTitle(), "Rectangle Selection");
  EXPECT_EQ(dialog.size(), QSize(513, 443));
  EXPECT_EQ(Grid().geometry(), QRect(9, 8, 496, 389));
  EXPECT_EQ(Button("pbOk").geometry(), QRect(262, 408, 93, 27));
  EXPECT_EQ(Button("pbCancel").geometry(), QRect(158, 408, 93, 27));
  EXPECT_TRUE(Button("pbOk").isDefault());
  EXPECT_FALSE(Button("pbOk").icon().isNull());
  EXPECT_EQ(Button("pbOk").nextInFocusChain(), &Button("pbCancel"));
  Open();
  EXPECT_EQ(dialog.focusWidget(), &Button("pbOk"));
}

TEST_F(SelectionDialogTest, OkRightAfterStartStoresTheTopLeftCell) {
  SaveRegion = {0, 0, 0, 0};
  Open();
  EXPECT_EQ(Grid().viewport()->grab().toImage().pixelColor(2, 2),
            Grid().palette().color(QPalette::Highlight));
  EXPECT_EQ(HighlightedPixels(), 8 * 16);
  QTest::mouseClick(&Button("pbOk"), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), TdlgSelection::OkResult);
  EXPECT_EQ(SaveRegion, (TGridRect{0, 0, 0, 0}));
}

TEST_F(SelectionDialogTest, AfterALoadNoCellShowsSelected) {
  // Row 100 lies below the 50 rows of the picture, so the region covers no cell that could be
  // highlighted, yet OK must hand it back unchanged.
  SaveRegion = {3, 100, 7, 100};
  SetCell(1, 1, 0, 4, ' ');
  Open();
  EXPECT_EQ(HighlightedPixels(), 0);
  // Cell (1, 1) covers x 8 to 15 and y 16 to 31: (8, 16) is its first dot, and x = 15 is its last
  // column, where the line runs.
  EXPECT_EQ(Grid().viewport()->grab().toImage().pixelColor(8, 16), PaletteColor(ArtPalette, 4));
  EXPECT_EQ(Grid().viewport()->grab().toImage().pixelColor(15, 20),
            PaletteColor(ArtPalette, 15));   // the grid line
  QTest::keyClick(&dialog, Qt::Key_Return);  // OK is the default button
  EXPECT_EQ(dialog.result(), TdlgSelection::OkResult);
  EXPECT_EQ(SaveRegion, (TGridRect{3, 100, 7, 100}));
}

// The grid shows the cells in the dialog's palette, and in another once it is handed one.
TEST_F(SelectionDialogTest, TheCellsTakeTheDialogsPalette) {
  SaveRegion = {3, 100, 7, 100};
  SetCell(1, 1, 0, 4, ' ');
  TdlgSelection other(ArtBuffer, font, nullptr, OtherPalette);
  other.open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  auto& grid = *other.findChild<QAbstractScrollArea*>("dg2");
  // Grabs anew on each call, so a check after SetPalette sees the grid repainted.
  const auto shown = [&](QPoint at) { return grid.viewport()->grab().toImage().pixelColor(at); };
  EXPECT_EQ(shown({8, 16}), PaletteColor(OtherPalette, 4));
  EXPECT_EQ(shown({2, 2}), PaletteColor(OtherPalette, 15));
  other.SetPalette(ArtPalette);
  EXPECT_EQ(shown({8, 16}), PaletteColor(ArtPalette, 4));
  EXPECT_EQ(shown({2, 2}), PaletteColor(ArtPalette, 15));
  other.SetPalette(OtherPalette);
  EXPECT_EQ(shown({8, 16}), PaletteColor(OtherPalette, 4));
  // TearDown hides only the fixture's own dialog.
  other.hide();
}

TEST_F(SelectionDialogTest, ADragStoresTheNormalisedRegion) {
  Open();
  Drag({10, 12}, {3, 2});
  // Columns 3 to 10 and rows 2 to 12 make 8 * 11 cells of 8 * 16 dots: 11264, less 22.
  EXPECT_EQ(HighlightedPixels(), 8 * 11 * 8 * 16 - 22);  // less the focus mark's 22 dots
  QTest::mouseClick(&Button("pbOk"), Qt::LeftButton);
  EXPECT_EQ(SaveRegion, (TGridRect{3, 2, 10, 12}));
}

TEST_F(SelectionDialogTest, CancelEscapeAndTheCloseBoxStoreNothing) {
  for (int way = 0; way < 3; ++way) {
    // Set again for each way out, and unlike the dragged region, so a stray store would show.
    SaveRegion = {1, 2, 3, 4};
    Open();
    Drag({10, 10}, {20, 20});
    if (way == 0) QTest::mouseClick(&Button("pbCancel"), Qt::LeftButton);
    if (way == 1) QTest::keyClick(&dialog, Qt::Key_Escape);
    if (way == 2) dialog.close();
    EXPECT_EQ(dialog.result(), TdlgSelection::CancelResult) << way;
    EXPECT_EQ(SaveRegion, (TGridRect{1, 2, 3, 4})) << way;
    EXPECT_FALSE(dialog.isVisible()) << way;
  }
}

TEST_F(SelectionDialogTest, TheScrollPositionStaysFromOneShowingToTheNext) {
  Open();
  Grid().horizontalScrollBar()->setValue(9);
  Grid().verticalScrollBar()->setValue(4);
  dialog.reject();
  SaveRegion = {0, 0, 0, 0};
  Open();
  // The selected cell (0, 0) is now out of view, and opening must not scroll back to it.
  EXPECT_EQ(dialog.Range().View().LeftCol(), 9);
  EXPECT_EQ(dialog.Range().View().TopRow(), 4);
}

TEST_F(SelectionDialogTest, ChooseRegionShowsItWhenSmartSelIsOff) {
  Settings.SmartSel = false;
  bool clicked = false;
  // Queued before ChooseRegion, which returns only once the dialog is closed; the callback runs
  // from the event loop inside that call.
  QTimer::singleShot(0, [&] {
    if (QApplication::activeModalWidget() == &dialog) {
      Drag({2, 3}, {4, 5});
      Button("pbOk").click();
      clicked = true;
    }
  });
  // With dialog as its context, this callback is dropped if the dialog is destroyed before the
  // five seconds are over.
  QTimer::singleShot(5000, &dialog, [&] { dialog.reject(); });  // never hang
  EXPECT_TRUE(ChooseRegion(dialog));
  // Shows that the region came from the dialog and not from a call that returned true without
  // showing it.
  EXPECT_TRUE(clicked);
  EXPECT_EQ(SaveRegion, (TGridRect{2, 3, 4, 5}));
}

}  // namespace
}  // namespace vantile
