// SPDX-License-Identifier: GPL-3.0-or-later
// The Picture information dialog: the title, author, group and comments that an ANSI art save
// carries in its SAUCE record.
#pragma once

#include <QDialog>

#include "model/picture_info.h"

class QLineEdit;
class QPlainTextEdit;

namespace vantile {

class PictureInfoDialog : public QDialog {
  Q_OBJECT

 public:
  explicit PictureInfoDialog(QWidget* parent = nullptr);

  void SetInfo(const PictureInfo& info);
  // What the fields hold; the date stays the one SetInfo gave.
  PictureInfo Info() const;

 private:
  QLineEdit* title_;
  QLineEdit* author_;
  QLineEdit* group_;
  QPlainTextEdit* comments_;
  std::string date_;
};

}  // namespace vantile
