// SPDX-License-Identifier: GPL-3.0-or-later
// The program's parts and the links between them.
#include "app/program.h"

#include <QPushButton>
#include <algorithm>
#include <chrono>

#include "app/row_counter_view.h"
#include "commands/export_picture.h"
#include "commands/play_command.h"
#include "commands/ui/export_dialog.h"
#include "commands/ui/file_panel.h"
#include "editor/ui/canvas_widget.h"
#include "editor/ui/status_line.h"
#include "platform/ui/application.h"
#include "render/ui/qt_colors.h"
#include "settings/app_dir.h"
#include "settings/settings.h"
#ifdef _WIN32
#include "play/dde/dde_link.h"
#else
#include "play/client_link_maker.h"
#include "play/client_picker.h"
#include "play/dde/wine_dde_link.h"
#endif

namespace vantile {
namespace {

// Ties the main window, its dialogs and file panel to the link to the IRC client, and runs Play,
// Export and the program's end across them. A click on Play hands the play over through link_.
// From there one of two timers takes charge: progress_poll_ reads the client's report until the
// play ends or is stopped, or play_end_ waits out the time the play should take. Either way the
// Play button is off meanwhile. Show comes before the event loop and End after it.
std::unique_ptr<ClientLink> MakeLink() {
#ifdef _WIN32
  // The DDE instance lives from before the first window to the end of the program.
  static const DdeInstance dde_instance;
  return std::make_unique<DdeLink>(dde_instance);
#else
  // Any other client name is a DDE service: mIRC under the user's Wine, when Wine is there.
  return MakeClientLink([]() -> std::unique_ptr<ClientLink> {
    if (auto wine = InstalledWineDde()) return std::make_unique<WineDdeLink>(*std::move(wine));
    // Without Wine the caller still gets a link object, not null.
    return std::make_unique<NoDdeLink>();
  });
#endif
}

}  // namespace

// Members are built in the order the class declares them, and the window must come first: the
// dialogs take it as a constructor argument, and the selection dialog and the play pointer reach
// into its picture, glyphs and Play button.
VantileProgram::VantileProgram(Prompter& prompter, GlyphFont font)
    : prompter_(prompter),
      frmPrincipal_(prompter, std::move(font)),
      dlgSetup_(prompter, &frmPrincipal_),
      dlgSelection_(frmPrincipal_.Canvas().Picture(), frmPrincipal_.Glyphs(), &frmPrincipal_),
      play_pointer_(frmPrincipal_.PlayButton()) {
  RunGuarded(prompter_, [&] { frmPrincipal_.FormCreate(); });
  // The listener added next hears only later changes, so the dialogs get the palette of the moment
  // here.
  ShowPalette();
  AddSettingsListener(*this);
  frmPrincipal_.UseSetupDialog([this] { dlgSetup_.exec(); });
  // Guarded apart from FormCreate, so an error in one does not skip the other. When the panel's
  // constructor throws, panel_ stays null, which is why its users test it.
  RunGuarded(prompter_, [&] {
    panel_ = std::make_unique<FilePanel>(frmPrincipal_, frmPrincipal_.Canvas(), dlgSelection_,
                                         prompter_);
  });
  frmPrincipal_.UseFileNameField([this] {
    if (panel_) panel_->ClearFileName();
  });
  QObject::connect(&frmPrincipal_.CanvasView(), &CanvasWidget::ExportAsked, &frmPrincipal_,
                   [this] { RunGuarded(prompter_, [&] { Export(); }); });
  row_counter_ = std::make_unique<RowCounterView>(frmPrincipal_.CanvasView(),
                                                  frmPrincipal_.Canvas(), frmPrincipal_.Status());
  link_ = MakeLink();
  // AwaitPlayEnd starts the timer again itself for as long as time is left.
  play_end_.setSingleShot(true);
  QObject::connect(&play_end_, &QTimer::timeout, &frmPrincipal_, [this] { AwaitPlayEnd(); });
  progress_poll_.setInterval(PlayProgress::PollInterval);
  QObject::connect(&progress_poll_, &QTimer::timeout, &frmPrincipal_,
                   [this] { RunGuarded(prompter_, [&] { PollPlayProgress(); }); });
  QObject::connect(&frmPrincipal_.Status(), &StatusLine::StopClicked, &frmPrincipal_,
                   [this] { RunGuarded(prompter_, [&] { StopPlay(); }); });
  // Esc stops a play from anywhere in the window; it is a key of the canvas's own otherwise.
  stop_key_ = new QShortcut(QKeySequence(Qt::Key_Escape), &frmPrincipal_);
  stop_key_->setContext(Qt::WindowShortcut);
  // While disabled, the shortcut leaves Esc to the canvas. ShowPlayProgress turns it on and
  // EndPlayProgress off again.
  stop_key_->setEnabled(false);
  QObject::connect(stop_key_, &QShortcut::activated, &frmPrincipal_,
                   [this] { RunGuarded(prompter_, [&] { StopPlay(); }); });
  QObject::connect(frmPrincipal_.PlayButton(), &QPushButton::clicked, &frmPrincipal_, [this] {
    RunGuarded(prompter_, [&] {
      // A second play pressed while the client sends the first would follow it line for line.
      const std::optional<HandedPlay> handed =
          pbPlayClick(frmPrincipal_.Canvas(), dlgSelection_, *link_, prompter_, play_pointer_);
      // Nothing was handed over, so no timer starts and the Play button stays as it is.
      if (!handed) return;
      // A play of no lines has no rows to follow and takes the timed way, even with a client that
      // sends row by row.
      if (link_->SendsRowByRow() && handed->Lines > 0) return ShowPlayProgress(*handed);
      play_run_.Started(PlayClock::now(), handed->Lines, handed->Delay);
      AwaitPlayEnd();
    });
  });
}

// Runs once when a play is handed over and again at each timeout of play_end_, measuring the time
// left afresh, until none is left and Play comes back on.
void VantileProgram::AwaitPlayEnd() {
  const PlayClock::duration left = play_run_.Left(PlayClock::now());
  frmPrincipal_.PlayButton()->setEnabled(left == PlayClock::duration::zero());
  if (left == PlayClock::duration::zero()) return;
  // A timer holds less than a month; a longer play is awaited an hour at a time.
  const auto wait = std::min(std::chrono::ceil<std::chrono::milliseconds>(left),
                             std::chrono::milliseconds(std::chrono::hours(1)));
  // With two and a half hours left the timer runs for an hour, another hour, then 30 minutes. The
  // wait is rounded up: 0.4 ms cut down to 0 would fire again before the play's end.
  play_end_.start(wait);
}

void VantileProgram::ShowPlayProgress(const HandedPlay& handed) {
  playing_service_ = Settings.DDEServ.Str();
  playing_client_ = link_->ClientName();
  progress_.Started(PlayClock::now(), handed.Lines, handed.Delay);
  frmPrincipal_.PlayButton()->setEnabled(false);
  stop_key_->setEnabled(true);
  progress_poll_.start();
  // The first poll comes at once, so the status line does not wait a whole interval for its text.
  // It may already find the play over and undo the steps above.
  PollPlayProgress();
}

void VantileProgram::PollPlayProgress() {
  // One reading of the clock serves all the questions below, so that they agree on whether the
  // play still runs.
  const PlayClock::time_point now = PlayClock::now();
  progress_.Reported(now, ReadPlayReport(PlayFileName()));
  if (!progress_.Running(now)) {
    // The poll stops before the error is shown: a message box that runs the event loop would
    // otherwise let the next poll in on top of it.
    EndPlayProgress();
    if (progress_.Refused()) ShowError(prompter_, PlayRefusedText(playing_client_));
    return;
  }
  frmPrincipal_.Status().ShowProgress(QString::fromStdString(progress_.Text(now)));
}

void VantileProgram::StopPlay() {
  // The poll timer doubles as the mark of a play under way, so a second Stop, or one after the
  // end, sends nothing.
  if (!progress_poll_.isActive()) return;
  progress_.Stopped();
  EndPlayProgress();
  // Comes last, so the window is ready for the next play even when sending the stop fails. It goes
  // to the service noted at the start, as Setup may name another by now.
  SendPlayStop(*link_, playing_service_, prompter_);
}

void VantileProgram::EndPlayProgress() {
  progress_poll_.stop();
  stop_key_->setEnabled(false);
  frmPrincipal_.Status().EndProgress();
  frmPrincipal_.PlayButton()->setEnabled(true);
}

void VantileProgram::Export() {
  CanvasWidget& canvas = frmPrincipal_.CanvasView();
  std::error_code error;
  // Without a panel the dialog starts in the current directory. The overload with an error code
  // gives an empty path on failure where the other would throw.
  ExportDialog dialog(&frmPrincipal_,
                      panel_ ? panel_->Directory() : std::filesystem::current_path(error),
                      canvas.Grid() ? GridLines::Shown : GridLines::Hidden);
  const std::optional<ExportChoice> choice = dialog.Ask();
  if (!choice) return;
  WidgetBusyPointer busy(&canvas);
  // canvas.Palette() holds the picture's colours; canvas.palette(), with a small p, is Qt's own
  // palette of the widget.
  ExportPicture(frmPrincipal_.Canvas(), *choice,
                {canvas.Palette(), frmPrincipal_.Glyphs(), CanvasColorsOf(canvas.palette())},
                dlgSelection_, prompter_, busy);
}

// The destructor's body runs before the members go, so no change of a setting can reach dialogs
// that are already destroyed.
VantileProgram::~VantileProgram() { RemoveSettingsListener(*this); }

void VantileProgram::SettingChanged(Setting setting) {
  if (setting == Setting::Palette) ShowPalette();
}

void VantileProgram::ShowPalette() {
  const ColorPalette& palette = PaletteOf(Settings.Palette);
  dlgSetup_.SetPalette(palette);
  dlgSelection_.SetPalette(palette);
}

void VantileProgram::Show() {
  frmPrincipal_.show();
  // The queued call waits for the event loop, so the offer comes after Show has returned. A direct
  // call would run before Application::exec.
  QMetaObject::invokeMethod(
      &frmPrincipal_, [this] { RunGuarded(prompter_, [&] { frmPrincipal_.OfferRecovery(); }); },
      Qt::QueuedConnection);
}

void VantileProgram::End() {
  // Guarded, so that an error while saving does not keep the report from being removed.
  RunGuarded(prompter_, [&] { frmPrincipal_.FormDestroy(); });
  // The report is of no use once nobody reads it; the play file itself stays for Exit.
  std::error_code ignored;
  // With an error code given, a report that was never written is no error.
  if (!AppDir.empty()) std::filesystem::remove(PlayReportName(PlayFileName()), ignored);
}

}  // namespace vantile
