// SPDX-License-Identifier: GPL-3.0-or-later
// The line under the canvas.
#include "editor/ui/status_line.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace vantile {

// Shows a note that takes the spare width and, at the right, a progress text with a Stop button.
// The two halves are independent: ShowNote never touches the progress, and ShowProgress and
// EndProgress show and hide the text and button together. A click on Stop is only passed on as
// StopClicked, and the progress stays until EndProgress.
StatusLine::StatusLine(QWidget* parent)
    : QWidget(parent),
      note_(new QLabel(this)),
      progress_(new QLabel(this)),
      stop_(new QPushButton("Stop", this)) {
  note_->setObjectName("lbRowNote");
  progress_->setObjectName("lbPlayProgress");
  stop_->setObjectName("pbStop");
  stop_->setAutoDefault(false);
  // A click must leave the focus where it is: Esc stops a play from wherever the user is.
  stop_->setFocusPolicy(Qt::NoFocus);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 0, 0, 0);
  row->setSpacing(6);
  row->addWidget(note_, 1);
  row->addWidget(progress_);
  row->addWidget(stop_);
  progress_->hide();
  stop_->hide();
  connect(stop_, &QPushButton::clicked, this, &StatusLine::StopClicked);
}

void StatusLine::ShowNote(const QString& text, bool warn) {
  warn_ = warn && !text.isEmpty();
  note_->setText(text);
  // Starts from this widget's own palette each time, so a plain note after a warning loses the
  // red.
  QPalette colors = palette();
  if (warn_) colors.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
  note_->setPalette(colors);
}

QString StatusLine::Note() const { return note_->text(); }

void StatusLine::ShowProgress(const QString& text) {
  progress_->setText(text);
  progress_->show();
  stop_->show();
}

void StatusLine::EndProgress() {
  progress_->clear();
  progress_->hide();
  stop_->hide();
}

// isHidden is false after ShowProgress even while the window itself is not shown, where isVisible
// would be false too.
QString StatusLine::Progress() const { return progress_->isHidden() ? QString() : progress_->text(); }

}  // namespace vantile
