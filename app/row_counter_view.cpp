// SPDX-License-Identifier: GPL-3.0-or-later
// The row counter's note, kept while the canvas has the focus.
#include "app/row_counter_view.h"

#include <QEvent>

#include "editor/canvas_model.h"
#include "editor/ui/canvas_widget.h"
#include "editor/ui/status_line.h"

namespace vantile {

// Keeps the status line's note in step with the cursor and the picture. Canvas input and picture
// changes both end in Schedule, which starts a timer of zero length. Its timeout runs ShowNote
// after the current event is handled, so the cursor read there is the new one.
RowCounterView::RowCounterView(CanvasWidget& canvas, CanvasModel& model, StatusLine& status)
    : canvas_(canvas), model_(model), status_(status) {
  pending_.setSingleShot(true);
  pending_.setInterval(0);
  connect(&pending_, &QTimer::timeout, this, [this] { ShowNote(); });
  canvas_.installEventFilter(this);
  canvas_.viewport()->installEventFilter(this);
  AddArtListener(*this);
}

RowCounterView::~RowCounterView() { RemoveArtListener(*this); }

bool RowCounterView::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      Schedule();
      break;
    case QEvent::FocusOut:
      // The viewport is watched too, but only the canvas's own loss of focus clears the note.
      if (watched == &canvas_) {
        pending_.stop();
        status_.ShowNote({});
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void RowCounterView::Schedule() {
  // A timer already waiting is left alone: 500 changed cells give one count.
  if (canvas_.hasFocus() && !pending_.isActive()) pending_.start();
}

void RowCounterView::ShowNote() {
  if (!canvas_.hasFocus()) return;
  const RowNote note = counter_.Note(model_.Cursor());
  status_.ShowNote(QString::fromStdString(note.Text), note.Over);
}

}  // namespace vantile
