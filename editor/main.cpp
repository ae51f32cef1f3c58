// The vantile program: the main window and its two dialogs, the start-up, the message loop and
// the end.
#include <QPushButton>
#include <memory>

#include "artfile/ui/file_panel.h"
#include "editor/ui/canvas_widget.h"
#include "editor/ui/main_window.h"
#include "platform/ui/application.h"
#include "platform/ui/qt_busy_pointer.h"
#include "platform/ui/qt_prompter.h"
#include "render/ui/fallback_glyphs.h"
#ifdef _WIN32
#include "play/dde/dde_link.h"
#else
#include "play/client_picker.h"
#include "play/dde/wine_dde_link.h"
#include "play/hexchat_link.h"
#endif
#include "play/play_command.h"
#include "selection/ui/selection_dialog.h"
#include "settings/settings.h"
#include "settings/ui/setup_dialog.h"

int main(int argc, char* argv[]) {
  using namespace vantile;
  QtPrompter prompter;
  Application app(argc, argv, prompter);
  TfrmPrincipal frmPrincipal(prompter, LoadCanvasGlyphs());
  RunGuarded(prompter, [&] { frmPrincipal.FormCreate(); });
  TdlgSetup dlgSetup(
      prompter, [&] { frmPrincipal.CanvasView().SetGrid(Settings.Grid); }, &frmPrincipal);
  TdlgSelection dlgSelection(frmPrincipal.Glyphs(), &frmPrincipal);
  frmPrincipal.UseSetupDialog([&] { dlgSetup.exec(); });
  std::unique_ptr<FilePanel> panel;
  RunGuarded(prompter, [&] {
    panel = std::make_unique<FilePanel>(frmPrincipal.PanelControls(), frmPrincipal.Canvas(),
                                        dlgSelection, prompter);
  });
#ifdef _WIN32
  // The DDE instance lives from before the first window to the end of the program.
  static const DdeInstance dde_instance;
  const std::unique_ptr<ClientLink> link = std::make_unique<DdeLink>(dde_instance);
#else
  // Any other client name is a DDE service: mIRC under the user's Wine, when Wine is there.
  const std::unique_ptr<ClientLink> link = MakeClientLink([]() -> std::unique_ptr<ClientLink> {
    if (auto wine = InstalledWineDde()) return std::make_unique<WineDdeLink>(*std::move(wine));
    return std::make_unique<NoDdeLink>();
  });
#endif
  WidgetBusyPointer play_pointer(frmPrincipal.PlayButton());
  QObject::connect(frmPrincipal.PlayButton(), &QPushButton::clicked, [&] {
    RunGuarded(prompter, [&] {
      pbPlayClick(frmPrincipal.Canvas(), dlgSelection, *link, prompter, play_pointer);
    });
  });
  frmPrincipal.show();
  Application::exec();
  // Settings are written on every orderly end, by Exit or by the close box.
  RunGuarded(prompter, [&] { frmPrincipal.FormDestroy(); });
  return 0;
}
