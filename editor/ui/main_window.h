// SPDX-License-Identifier: GPL-3.0-or-later
// frmPrincipal, the main window: the canvas in the middle, the commands, the colour picker and the
// delay field on the right, room for the file panel on the left; program start-up and end. It
// opens at 622 x 464 or the size last left, and places its controls as it grows
// (editor/window_layout.h).
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "editor/canvas_model.h"
#include "platform/prompter.h"
#include "render/glyph_font.h"
#include "settings/setting_changes.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace vantile {

class CanvasWidget;
class ColorPicker;
class ToolsWindow;
class MoreColorsPopup;
class CharactersWindow;
class StatusLine;

class TfrmPrincipal : public QWidget,
                      public EditorWindow,
                      private SettingsListener,
                      private CharactersListener {
  Q_OBJECT

 public:
  TfrmPrincipal(Prompter& prompter, GlyphFont font, QWidget* parent = nullptr);
  ~TfrmPrincipal() override;

  // Start-up, before the window is first shown. An error while the intro picture is read is
  // reported and the start-up goes on. The picture it leaves is the one the recovery copy counts
  // changes from.
  void FormCreate();
  // The program's end: the recovery copy, the window's size and the settings are written.
  void FormDestroy();

  // Once the window shows: when the last run did not reach its end and left a picture other than
  // the start-up's, asks whether to restore it (as one step of undo); No keeps it for the canvas
  // menu's Restore last picture.
  void OfferRecovery();
  // What the window's timer runs every RecoveryInterval: the recovery copy is written when the
  // picture changed, and a copy that cannot be written is told once.
  void RecoveryTick();

  // EditorWindow
  uint8_t ForegroundIndex() const override;
  uint8_t BackgroundIndex() const override;
  void SetColors(uint8_t fore, uint8_t back) override;
  void SetUndoEnabled(bool enabled) override;
  void ClearFileName() override;

  // What the Setup button runs: the setup dialog is created after the window.
  void UseSetupDialog(std::function<void()> show_setup) { show_setup_ = std::move(show_setup); }
  // What empties the name field dfNome (Start New): the file panel owns the field, and makes it
  // on this window after the window.
  void UseFileNameField(std::function<void()> clear_file_name) {
    clear_file_name_ = std::move(clear_file_name);
  }

  CanvasModel& Canvas() { return model_; }
  CanvasWidget& CanvasView() { return *dg1; }
  ToolsWindow& Tools() { return *tools_; }
  // The Characters window, made the first time it is asked for, so that the start pays nothing
  // for it.
  CharactersWindow& Characters();
  // What Alt+C, the canvas menu's Characters and the Tools window's button run.
  void OpenCharacters();
  const GlyphFont& Glyphs() const { return font_; }
  QPushButton* PlayButton() const { return pbPlay; }
  StatusLine& Status() const { return *pnStatus; }
  MoreColorsPopup* MoreColors() const { return more_colors_; }

  // The canvas, the colour picker, the More colours popup and the Characters window draw in this
  // palette from now on.
  void SetPalette(const ColorPalette& palette);
  // Opens the More colours popup with its top-right corner at a global position.
  void ShowMoreColors(QPoint top_right);

  void pbExitClick();
  void dfDelayChange(const QString& text);
  void pbConfigClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The canvas follows the Grid and Zoom settings, the recovery copy its own, the colours the
  // palette's.
  void SettingChanged(Setting setting) override;
  // The More colours button shows the picked colours, the extended ones among them.
  void ShowPicks();
  void ApplyInitialDir();
  // The size and the maximised state the settings keep, and back into them.
  void RestoreSize();
  // The canvas takes the F-keys' sets and the chosen one from the settings.
  void TakeFKeySets();
  // The settings keep the canvas's sets as they are now.
  void CharactersChanged() override;
  void KeepSize();
  // Every control at its place for the window's size, by name: the file panel's among them.
  void LayOutControls();
  void ApplyTabOrder();

  Prompter& prompter_;
  GlyphFont font_;
  // Made by the start-up, once the settings are read; it outlives the model that points to it.
  std::optional<RecoveryCopy> recovery_;
  std::optional<TArtPicture> recovery_offer_;
  CanvasModel model_{*this};
  std::function<void()> show_setup_;
  std::function<void()> clear_file_name_;
  bool shown_before_ = false;

  QLabel* pnTitulo;
  // Deleted before the model, which the canvas leaves in its destructor; Qt would delete it with
  // the other children only after the members are gone.
  std::unique_ptr<CanvasWidget> dg1;
  // A window of its own beside this one; it leaves the model in its destructor, as the canvas does.
  std::unique_ptr<ToolsWindow> tools_;
  std::unique_ptr<CharactersWindow> characters_;
  StatusLine* pnStatus;
  QPushButton* pbHideCaret;
  QPushButton* pbUndo;
  QPushButton* pbNew;
  ColorPicker* cg1;
  QPushButton* pbMoreColors;
  MoreColorsPopup* more_colors_;
  QLabel* bgDelay;
  QLineEdit* dfDelay;
  QPushButton* pbPlay;
  QPushButton* pbConfig;
  QPushButton* pbExit;
  QTimer* recovery_timer_;
};

}  // namespace vantile
