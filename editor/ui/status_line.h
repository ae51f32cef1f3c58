// SPDX-License-Identifier: GPL-3.0-or-later
// The line under the canvas: on its left what the canvas says of the cursor's row while it has the
// focus, on its right the progress of a play that runs and the button that stops it.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace vantile {

class StatusLine : public QWidget {
  Q_OBJECT

 public:
  explicit StatusLine(QWidget* parent = nullptr);

  // The note on the left, in the warning colour when warn; an empty text clears it.
  void ShowNote(const QString& text, bool warn = false);
  QString Note() const;
  bool NoteWarns() const { return warn_; }

  // The progress on the right with the Stop button beside it, until EndProgress.
  void ShowProgress(const QString& text);
  void EndProgress();
  QString Progress() const;
  QPushButton* StopButton() const { return stop_; }

 signals:
  void StopClicked();

 private:
  QLabel* note_;
  QLabel* progress_;
  QPushButton* stop_;
  bool warn_ = false;
};

}  // namespace vantile
