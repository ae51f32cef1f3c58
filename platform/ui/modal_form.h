// SPDX-License-Identifier: GPL-3.0-or-later
// What the program's two modal dialogs share: a fixed dialog border, the window font, centring
// on the screen at the first showing, FormShow on every showing, and the results OK (1) and
// Cancel (2), which Esc and the close box give too.
#pragma once

#include <QDialog>

namespace vantile {

class ModalForm : public QDialog {
 public:
  static constexpr int OkResult = 1;
  static constexpr int CancelResult = 2;

  ModalForm(const char* name, const char* caption, QWidget* parent);

  void reject() override;  // Cancel, Esc and the close box
  // Fills the dialog afresh from the program's state; runs on every showing.
  virtual void FormShow() = 0;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool shown_before_ = false;
};

}  // namespace vantile
