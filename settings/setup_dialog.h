// dlgSetup, "Setup & About": the product's name, and five settings edited in memory.
#pragma once

#include <QDialog>
#include <functional>

#include "platform/prompter.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vantile {

class TdlgSetup : public QDialog {
  Q_OBJECT

 public:
  static constexpr int OkResult = 1;
  static constexpr int CancelResult = 2;

  // grid_changed runs after OK when the Grid setting really changed, to repaint the canvas.
  TdlgSetup(Prompter& prompter, std::function<void()> grid_changed, QWidget* parent = nullptr);

  void FormShow();
  void pbok2Click();
  void reject() override;  // Cancel, Esc and the close box

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Prompter& prompter_;
  std::function<void()> grid_changed_;
  bool OldGrid = false;
  bool shown_before_ = false;

  QLineEdit* dfInitialDir;
  QLineEdit* dfDDE;
  QCheckBox* cbGrid;
  QCheckBox* cbSmart;
  QCheckBox* cbOverwrite;
  QPushButton* pbOK;
  QPushButton* pbCancela;
};

}  // namespace vantile
