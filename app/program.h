// SPDX-License-Identifier: GPL-3.0-or-later
// The vantile program put together: the main window with its file panel, the setup and selection
// dialogs, and Play with its link to the IRC client.
#pragma once

#include <QShortcut>
#include <QTimer>
#include <memory>

#include "commands/play_progress.h"
#include "commands/play_run.h"
#include "editor/ui/main_window.h"
#include "platform/ui/qt_busy_pointer.h"
#include "selection/ui/selection_dialog.h"
#include "settings/ui/setup_dialog.h"

namespace vantile {

class ClientLink;
class FilePanel;
class RowCounterView;
struct HandedPlay;

class VantileProgram : private SettingsListener {
 public:
  // Runs the start-up (FormCreate) and then makes the file panel, which shows the directory the
  // start-up chose. An error in either is reported and the program goes on.
  VantileProgram(Prompter& prompter, GlyphFont font);
  ~VantileProgram() override;
  VantileProgram(const VantileProgram&) = delete;
  VantileProgram& operator=(const VantileProgram&) = delete;

  // Shows the main window; once the event loop runs, the window offers the picture an unended run
  // left.
  void Show();
  // The program's end, by Exit, by the close box or by a signal: the recovery copy and the
  // settings are written, and the report of the last play's rows goes.
  void End();

  TfrmPrincipal& Window() { return frmPrincipal_; }

 private:
  // Play stays off until the client has had the time to send the play it took.
  void AwaitPlayEnd();
  // A play that the client's script sends row by row: its progress and the Stop button on the
  // status line, Play off, until it ends or is stopped.
  void ShowPlayProgress(const HandedPlay& handed);
  void PollPlayProgress();
  // The Stop button and Esc: the client stops after the row it sends.
  void StopPlay();
  void EndPlayProgress();
  // The dialogs draw in the palette the settings choose; the window follows it itself.
  void SettingChanged(Setting setting) override;
  void ShowPalette();
  // The canvas menu's Export: the dialog, then the export it asks for.
  void Export();

  Prompter& prompter_;
  TfrmPrincipal frmPrincipal_;
  TdlgSetup dlgSetup_;
  TdlgSelection dlgSelection_;
  std::unique_ptr<FilePanel> panel_;
  std::unique_ptr<ClientLink> link_;
  WidgetBusyPointer play_pointer_;
  PlayRun play_run_;
  QTimer play_end_;
  // After the window, which it watches.
  std::unique_ptr<RowCounterView> row_counter_;
  PlayProgress progress_;
  QTimer progress_poll_;
  QShortcut* stop_key_ = nullptr;
  std::string playing_service_;  // the client of the play that runs, whatever Setup says since
  std::string playing_client_;   // its name in messages
};

}  // namespace vantile
