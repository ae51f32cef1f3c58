// dlgSelection, "Rectangle Selection": the picture in a grid where the user drags the region that
// Save As and Play write.
#pragma once

#include <QAbstractScrollArea>
#include <QDialog>
#include <QTimer>

#include "editor/glyph_font.h"
#include "platform/modal_form.h"
#include "selection/choose_region.h"
#include "selection/selection_grid.h"

class QPushButton;

namespace vantile {

// dg2: the cells as the canvas draws them with the grid on; the selected ones in the highlight
// colour without their characters.
class SelectionGridWidget : public QAbstractScrollArea {
  Q_OBJECT

 public:
  SelectionGridWidget(SelectionGrid& grid, const GlyphFont& font, QWidget* parent = nullptr);
  // Follows the model's view with the scroll bars and repaints.
  void Refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  QPoint ToModel(QPointF position) const;
  int Scale() const;

  SelectionGrid& grid_;
  const GlyphFont& font_;
  QTimer auto_scroll_;
  bool syncing_scroll_bars_ = false;
};

class TdlgSelection : public ModalForm, public RegionDialog {
  Q_OBJECT

 public:
  TdlgSelection(const GlyphFont& font, QWidget* parent = nullptr);

  // RegionDialog: shows the dialog modally; true when it closed with OK.
  bool ShowModal() override;

  void FormShow() override;
  void pbOkClick();

  SelectionGrid& Grid() { return grid_; }

 private:
  SelectionGrid grid_;
  SelectionGridWidget* dg2;
  QPushButton* pbOk;
  QPushButton* pbCancel;
};

}  // namespace vantile
