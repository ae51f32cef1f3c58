// SPDX-License-Identifier: GPL-3.0-or-later
// dg1, the picture canvas: a cell grid over the canvas model that hands it the mouse, keys, focus
// and the auto-scroll ticks, and repaints when the model says that something changed.
#pragma once

#include <QImage>
#include <array>
#include <optional>

#include "editor/canvas_model.h"
#include "model/palette.h"
#include "platform/ui/cell_grid_area.h"
#include "render/cell_painter.h"

class QAction;
class QMenu;

namespace vantile {

class CanvasWidget : public CellGridArea, private CanvasListener {
  Q_OBJECT

 public:
  CanvasWidget(CanvasModel& model, const GlyphFont& font, QWidget* parent = nullptr,
               const ColorPalette& palette = ArtPalette);
  ~CanvasWidget() override;

  // Draws with or without the one-pixel grid.
  void SetGrid(bool grid);
  bool Grid() const { return grid_; }

  // Draws every cell again in these colours; the picture keeps its indexes.
  void SetPalette(const ColorPalette& palette);
  const ColorPalette& Palette() const { return cells_.Palette(); }

  // How many device pixels one picture pixel takes: a whole number, so glyphs stay sharp; the
  // zoom times the screen's own scale.
  int PixelScale() const { return scale_; }

  // Draws each cell at zoom times its size (MinZoom to MaxZoom); the view keeps its middle.
  void SetZoom(int zoom);
  int Zoom() const { return model_.Zoom(); }

  // Runs a command of the canvas menu; Fill goes to cell, and Paste and Stamp place the clip's
  // corner there when there is one (the cell right-clicked for the menu).
  void RunCommand(EditCommand command, std::optional<CellPos> cell = std::nullopt);
  // The canvas menu, shown at a global position for the cell under it.
  void ShowMenu(QPoint at, std::optional<CellPos> cell);
  QMenu* Menu();
  QAction* Action(EditCommand command);

 signals:
  // The menu's Tools: the window that owns the Tools window shows it.
  void ToolsWindowAsked();
  // The canvas menu's More colours, for the window that owns the popup: where to open it.
  void MoreColorsAsked(QPoint top_right);
  // The menu's Export and Ctrl+E: the program, which knows the files, shows the Export dialog.
  void ExportAsked();
  // The menu's Characters, and Alt+C.
  void CharactersWindowAsked();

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
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void ScrolledTo(int left_col, int top_row) override;
  void AutoScrollTick() override;

 private:
  // Schedules one drawing of everything the model lists by then, just before the next paint.
  void RedrawNeeded() override;
  QRectF CellRect(CellPos cell) const;
  // The device-independent pixels that show a cell.
  QRect CellPixels(CellPos cell) const;
  bool InView(CellPos cell) const;
  void PaintCellImage(CellPos cell, const CanvasColors& colors);
  // How DrawChanges shows the cells it drew: through an update, or painted before it returns.
  enum class Showing { Later, Now };
  // Draws what the model lists into the picture's image and shows the cells that the paint under
  // way, if any, does not cover.
  void DrawChanges(const QRegion& painting = {}, Showing showing = Showing::Later);
  // Runs a pointer event's call of the model, then draws what it changed.
  template <typename Input>
  void TakePointer(const Input& input);
  // The scale of the zoom and of the screen the canvas is on; true, and the model's view follows,
  // when the canvas came to a screen of another scale.
  bool TakeScale();
  // The image in the device pixels of that screen.
  void SizeImage();
  void RebuildImage();
  void UpdateGeometry();
  // After the model took input: the scroll bars follow its view, the timer its drag.
  void AfterInput();

  CanvasModel& model_;
  CellCache cells_;
  bool grid_ = false;
  bool drawing_queued_ = false;
  // The model told of something to draw since the last drawing; true at first, when the model may
  // have told nobody.
  bool redraw_pending_ = true;
  bool taking_pointer_ = false;  // a pointer's handler runs, which draws at its end
  int scale_ = 1;
  double device_ratio_ = 0;   // none until the first TakeScale
  double painted_ratio_ = 0;  // of what the last paint went to
  QSize cell_pixels_;         // a cell's whole pixels, or none at a fractional screen scale
  PixelImage pixels_;
  CanvasColors colors_;  // of the widget's palette
  QImage image_;         // shares pixels_' memory
  int image_cols_ = 0;   // the cells it holds, from the view's top-left
  int image_rows_ = 0;
  QMenu* menu_ = nullptr;
  std::array<QAction*, EditCommandCount> actions_{};  // by EditCommand
  std::optional<CellPos> menu_cell_;                  // the cell the menu was opened for
};

}  // namespace vantile
