// SPDX-License-Identifier: GPL-3.0-or-later
// Two number fields, each within what a picture can have, and OK and Cancel.
#include "editor/ui/picture_size_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

namespace vantile {

// Edits a picture size in two spin boxes whose ranges hold the limits, so Size can only return 1 x
// 1 up to MaxArtCols x MaxArtRows. Cancel leaves the typed numbers in the fields, so SetSize has
// to run again before the dialog is reused.
PictureSizeDialog::PictureSizeDialog(QWidget* parent)
    : QDialog(parent), columns_(new QSpinBox(this)), rows_(new QSpinBox(this)) {
  setObjectName("dlgPictureSize");
  setWindowTitle("Picture size");
  columns_->setObjectName("sbColumns");
  rows_->setObjectName("sbRows");
  // Set before any value: a new spin box stops at 99 and would cut 160 columns down to that.
  columns_->setRange(1, MaxArtCols);
  rows_->setRange(1, MaxArtRows);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QFormLayout(this);
  layout->addRow("Columns:", columns_);
  layout->addRow("Rows:", rows_);
  layout->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  SetSize({});
}

void PictureSizeDialog::SetSize(ArtSize size) {
  columns_->setValue(size.Cols);
  rows_->setValue(size.Rows);
  columns_->selectAll();
}

ArtSize PictureSizeDialog::Size() const { return {columns_->value(), rows_->value()}; }

}  // namespace vantile
