// SPDX-License-Identifier: GPL-3.0-or-later
// The modal dialogs' common behaviour.
#include "platform/ui/modal_form.h"

#include "platform/ui/qt_window_look.h"

namespace vantile {

// Gives the dialogs a fixed frame and the window font, ends every rejection as CancelResult, and
// refills the contents at each showing.
ModalForm::ModalForm(const char* name, const char* caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(name);
  setWindowTitle(caption);
  setFont(WindowFont());
}

// QDialog's own reject would finish with 0 instead of 2.
void ModalForm::reject() { done(CancelResult); }

void ModalForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
  // Centring again would override a position the user chose.
  if (shown_before_) return;
  shown_before_ = true;
  CentreOnScreen(*this);
}

}  // namespace vantile
