// frmPrincipal, the main window: the canvas in the middle, the file panel on the left, the
// commands, the colour picker and the delay field on the right; program start-up and end.
#pragma once

#include <QWidget>
#include <functional>

#include "editor/canvas_model.h"
#include "platform/prompter.h"
#include "render/glyph_font.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vantile {

class CanvasWidget;
class ColorGrid;

// The file panel's controls, which the file commands take over.
struct FilePanelControls {
  QComboBox* cmbDrives;
  QListWidget* lbDirs;
  QListWidget* lbArqs;
  QLineEdit* dfNome;
  QPushButton* pbGrava;
};

class TfrmPrincipal : public QWidget, public EditorWindow {
  Q_OBJECT

 public:
  TfrmPrincipal(Prompter& prompter, GlyphFont font, QWidget* parent = nullptr);
  ~TfrmPrincipal() override;

  // Start-up, before the window is first shown. An error while the intro picture is read is
  // reported and the start-up goes on.
  void FormCreate();
  // The program's end: the settings are written.
  void FormDestroy();

  // EditorWindow
  uint8_t ForegroundIndex() const override;
  uint8_t BackgroundIndex() const override;
  void SetUndoEnabled(bool enabled) override;
  void ClearFileName() override;

  // What the Setup button runs: the setup dialog is created after the window.
  void UseSetupDialog(std::function<void()> show_setup) { show_setup_ = std::move(show_setup); }

  CanvasModel& Canvas() { return model_; }
  CanvasWidget& CanvasView() { return *dg1; }
  const GlyphFont& Glyphs() const { return font_; }
  FilePanelControls PanelControls() const { return {cmbDrives, lbDirs, lbArqs, dfNome, pbGrava}; }
  QPushButton* PlayButton() const { return pbPlay; }

  void pbExitClick();
  void dfDelayChange(const QString& text);
  void pbConfigClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ApplyInitialDir();

  Prompter& prompter_;
  GlyphFont font_;
  CanvasModel model_{*this};
  std::function<void()> show_setup_;
  bool shown_before_ = false;

  QLabel* pnTitulo;
  QComboBox* cmbDrives;
  QListWidget* lbDirs;
  QListWidget* lbArqs;
  QPushButton* pbGrava;
  QLineEdit* dfNome;
  CanvasWidget* dg1;
  QPushButton* pbHideCaret;
  QPushButton* pbUndo;
  QPushButton* pbNew;
  ColorGrid* cg1;
  QLabel* bgDelay;
  QLineEdit* dfDelay;
  QPushButton* pbPlay;
  QPushButton* pbConfig;
  QPushButton* pbExit;
};

}  // namespace vantile
