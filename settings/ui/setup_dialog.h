// SPDX-License-Identifier: GPL-3.0-or-later
// dlgSetup, "Setup & About": the product's name, and the settings edited in memory.
#pragma once

#include "model/palette.h"
#include "platform/prompter.h"
#include "platform/ui/modal_form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vantile {

// The tooltip of the client field dfDDE: the names Play's links take (play/client_picker.h).
#ifdef _WIN32
inline constexpr char ClientFieldTip[] =
    "The IRC client that Play hands the picture to: mIRC's DDE service name (mIRC), or another "
    "client's DDE service name.";
#else
inline constexpr char ClientFieldTip[] =
    "The IRC client that Play hands the picture to: mIRC's DDE service name (mIRC, for mIRC "
    "under Wine), or weechat, irssi or hexchat for those clients with Vantile's /play script "
    "loaded.";
#endif

class TdlgSetup : public ModalForm {
  Q_OBJECT

 public:
  // The icons show the palette's colours. OK applies the settings through ApplySettings, so
  // whatever shows one of them hears of its change.
  TdlgSetup(Prompter& prompter, QWidget* parent = nullptr,
            const ColorPalette& palette = ArtPalette);

  void FormShow() override;
  void pbok2Click();
  // The icons show this palette's colours from now on.
  void SetPalette(const ColorPalette& palette);

 private:
  Prompter& prompter_;

  QLineEdit* dfInitialDir;
  QLineEdit* dfDDE;
  QCheckBox* cbGrid;
  QCheckBox* cbSmart;
  QCheckBox* cbOverwrite;
  QCheckBox* cbRecovery;
  QComboBox* cmbColours;
  QCheckBox* cbAnsi99;
  QCheckBox* cbCompact;
  QLabel* Image1;
  QLabel* Image2;
  QPushButton* pbOK;
  QPushButton* pbCancela;
};

}  // namespace vantile
