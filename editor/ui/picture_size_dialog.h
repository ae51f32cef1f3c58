// SPDX-License-Identifier: GPL-3.0-or-later
// The Picture size dialog: the columns and rows of the picture, and of Start New's.
#pragma once

#include <QDialog>

#include "model/art_buffer.h"

class QSpinBox;

namespace vantile {

class PictureSizeDialog : public QDialog {
  Q_OBJECT

 public:
  explicit PictureSizeDialog(QWidget* parent = nullptr);

  void SetSize(ArtSize size);
  ArtSize Size() const;

 private:
  QSpinBox* columns_;
  QSpinBox* rows_;
};

}  // namespace vantile
