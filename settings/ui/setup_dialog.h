// SPDX-License-Identifier: GPL-3.0-or-later
// dlgSetup, "Setup & About": the product's name, and five settings edited in memory.
#pragma once

#include <functional>

#include "model/palette.h"
#include "platform/prompter.h"
#include "platform/ui/modal_form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vantile {

class TdlgSetup : public ModalForm {
  Q_OBJECT

 public:
  // grid_changed runs after OK when the Grid setting really changed, to repaint the canvas.
  // The icons show the palette's colours.
  TdlgSetup(Prompter& prompter, std::function<void()> grid_changed, QWidget* parent = nullptr,
            const ColorPalette& palette = ArtPalette);

  void FormShow() override;
  void pbok2Click();

 private:
  Prompter& prompter_;
  std::function<void()> grid_changed_;
  bool OldGrid = false;

  QLineEdit* dfInitialDir;
  QLineEdit* dfDDE;
  QCheckBox* cbGrid;
  QCheckBox* cbSmart;
  QCheckBox* cbOverwrite;
  QPushButton* pbOK;
  QPushButton* pbCancela;
};

}  // namespace vantile
