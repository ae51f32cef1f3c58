// SPDX-License-Identifier: GPL-3.0-or-later
// The row counter under the canvas: while the canvas has the focus, the status line's note says
// what the cursor's row takes as the next Play sends it, in the warning colour when the client
// would not send it whole; the note goes when the canvas loses the focus.
#pragma once

#include <QObject>
#include <QTimer>

#include "commands/row_counter.h"
#include "model/art_changes.h"

namespace vantile {

class CanvasModel;
class CanvasWidget;
class StatusLine;

class RowCounterView : public QObject, private ArtListener {
 public:
  RowCounterView(CanvasWidget& canvas, CanvasModel& model, StatusLine& status);
  ~RowCounterView() override;
  RowCounterView(const RowCounterView&) = delete;
  RowCounterView& operator=(const RowCounterView&) = delete;

 protected:
  // The canvas's focus and input, which move the cursor and change the picture.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CellChanged(CellPos) override { Schedule(); }
  void EverythingChanged() override { Schedule(); }
  // One count once the event that moved the cursor or changed the picture is through, however
  // many cells it changed.
  void Schedule();
  void ShowNote();

  CanvasWidget& canvas_;
  CanvasModel& model_;
  StatusLine& status_;
  RowCounter counter_;
  QTimer pending_;
};

}  // namespace vantile
