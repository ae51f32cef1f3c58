// dg1, the picture canvas: a scrolling view over the canvas model that draws the cells the model
// lists and hands it the mouse, keys, focus and the 60 ms auto-scroll timer.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QTimer>

#include "editor/canvas_model.h"
#include "editor/cell_painter.h"

namespace vantile {

class CanvasWidget : public QAbstractScrollArea {
  Q_OBJECT

 public:
  CanvasWidget(CanvasModel& model, const GlyphFont& font, QWidget* parent = nullptr);

  // Draws with or without the one-pixel grid; redraws everything when it changes.
  void SetGrid(bool grid);
  bool Grid() const { return grid_; }

  // Draws what the model lists as changed and follows its view with the scroll bars; called after
  // every change of the model from outside the widget (buttons, loading).
  void FlushRedraw();

  // How many device pixels one picture pixel takes: a whole number, so glyphs stay sharp.
  int PixelScale() const { return scale_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void changeEvent(QEvent* event) override;

 private:
  // Pointer positions in the model's pixels (8 x 16 to a cell).
  QPoint ToModel(QPointF position) const;
  QRectF CellRect(CellPos cell) const;
  void PaintCellImage(CellPos cell, const CanvasColors& colors);
  void RebuildImage();
  void UpdateGeometry();
  void SyncScrollBars();
  void AfterInput();
  CanvasColors Colors() const;

  CanvasModel& model_;
  const GlyphFont& font_;
  bool grid_ = false;
  int scale_ = 1;
  double device_ratio_ = 1.0;
  PixelImage pixels_;
  QImage image_;  // shares pixels_' memory
  QTimer auto_scroll_;
  bool syncing_scroll_bars_ = false;
};

// Draws what the model lists when a command ends, on every way out of it, errors included.
class FlushOnExit {
 public:
  explicit FlushOnExit(CanvasWidget& view) : view_(view) {}
  ~FlushOnExit() { view_.FlushRedraw(); }
  FlushOnExit(const FlushOnExit&) = delete;
  FlushOnExit& operator=(const FlushOnExit&) = delete;

 private:
  CanvasWidget& view_;
};

}  // namespace vantile
