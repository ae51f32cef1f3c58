// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes over QMessageBox, owned by the active window so that they are modal to it.
#include "platform/ui/qt_prompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

namespace vantile {
namespace {

QMessageBox::Icon BoxIcon(PromptIcon icon) {
  return icon == PromptIcon::Warning ? QMessageBox::Warning
         : icon == PromptIcon::Stop  ? QMessageBox::Critical
                                     : QMessageBox::NoIcon;
}

}  // namespace

PromptAnswer QtPrompter::Show(const std::string& text, const std::string& caption,
                              PromptButtons buttons, PromptIcon icon) {
  const QMessageBox::Icon box_icon = BoxIcon(icon);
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

size_t QtPrompter::Choose(const std::string& text, const std::string& caption,
                          const std::vector<std::string>& answers, PromptIcon icon) {
  QMessageBox box(BoxIcon(icon), QString::fromLocal8Bit(caption), QString::fromLocal8Bit(text),
                  QMessageBox::NoButton, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  std::vector<QAbstractButton*> buttons;
  for (size_t i = 0; i < answers.size(); ++i) {
    // The last answer does nothing: Escape and the close box give it.
    const QMessageBox::ButtonRole role =
        i + 1 == answers.size() ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
    buttons.push_back(box.addButton(QString::fromStdString(answers[i]), role));
  }
  if (!buttons.empty()) {
    box.setDefaultButton(static_cast<QPushButton*>(buttons.front()));
    box.setEscapeButton(buttons.back());
  }
  box.exec();
  const auto pressed = std::find(buttons.begin(), buttons.end(), box.clickedButton());
  if (pressed == buttons.end()) return buttons.empty() ? 0 : buttons.size() - 1;
  return static_cast<size_t>(pressed - buttons.begin());
}

}  // namespace vantile
