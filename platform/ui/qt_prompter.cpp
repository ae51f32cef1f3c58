// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes over QMessageBox, owned by the active window so that they are modal to it.
#include "platform/ui/qt_prompter.h"

#include <QApplication>
#include <QMessageBox>

namespace vantile {

PromptAnswer QtPrompter::Show(const std::string& text, const std::string& caption,
                              PromptButtons buttons, PromptIcon icon) {
  const QMessageBox::Icon box_icon = icon == PromptIcon::Warning ? QMessageBox::Warning
                                     : icon == PromptIcon::Stop  ? QMessageBox::Critical
                                                                 : QMessageBox::NoIcon;
  const QMessageBox::StandardButtons box_buttons =
      buttons == PromptButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
  // The texts may hold file names, which are in the system's own encoding.
  QMessageBox box(box_icon, QString::fromLocal8Bit(caption), QString::fromLocal8Bit(text),
                  box_buttons, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  if (buttons == PromptButtons::YesNo) box.setDefaultButton(QMessageBox::Yes);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return PromptAnswer::Yes;
    case QMessageBox::No:
      return PromptAnswer::No;
    default:
      return PromptAnswer::Ok;
  }
}

}  // namespace vantile
