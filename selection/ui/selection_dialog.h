// SPDX-License-Identifier: GPL-3.0-or-later
// dlgSelection, "Rectangle Selection": the picture in a grid where the user drags the region that
// Save As and Play write.
#pragma once

#include <QDialog>

#include "model/palette.h"
#include "platform/ui/cell_grid_area.h"
#include "platform/ui/modal_form.h"
#include "render/cell_painter.h"
#include "selection/choose_region.h"
#include "selection/selection_range.h"

class QPushButton;

namespace vantile {

// dg2: the cells as the canvas draws them with the grid on; the selected ones in the highlight
// colour without their characters.
class SelectionGridWidget : public CellGridArea {
  Q_OBJECT

 public:
  SelectionGridWidget(SelectionRange& range, const TArtPicture& picture, const GlyphFont& font,
                      const ColorPalette& palette, QWidget* parent = nullptr);
  // Follows the model's view with the scroll bars and repaints.
  void Refresh();
  // The cells are drawn in these colours from now on.
  void SetPalette(const ColorPalette& palette);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void ScrolledTo(int left_col, int top_row) override;
  void AutoScrollTick() override;

 private:
  SelectionRange& range_;
  const TArtPicture& picture_;
  CellCache cells_;
};

class TdlgSelection : public ModalForm, public RegionDialog {
  Q_OBJECT

 public:
  // Shows picture, which outlives the dialog.
  TdlgSelection(const TArtPicture& picture, const GlyphFont& font, QWidget* parent = nullptr,
                const ColorPalette& palette = ArtPalette);

  // RegionDialog: shows the dialog modally; true when it closed with OK.
  bool ShowModal() override;

  void FormShow() override;
  void pbOkClick();

  SelectionRange& Range() { return range_; }
  // The picture's cells are shown in these colours from now on.
  void SetPalette(const ColorPalette& palette) { dg2->SetPalette(palette); }

 private:
  const TArtPicture& picture_;
  SelectionRange range_;
  SelectionGridWidget* dg2;
  QPushButton* pbOk;
  QPushButton* pbCancel;
};

}  // namespace vantile
