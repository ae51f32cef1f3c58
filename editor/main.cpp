// The vantile program: the main window, its start-up, the message loop and the end.
#include "editor/fallback_glyphs.h"
#include "editor/main_window.h"
#include "platform/application.h"
#include "platform/qt_prompter.h"

int main(int argc, char* argv[]) {
  vantile::QtPrompter prompter;
  vantile::Application app(argc, argv, prompter);
  vantile::TfrmPrincipal window(prompter, vantile::LoadCanvasGlyphs());
  vantile::RunGuarded(prompter, [&] { window.FormCreate(); });
  window.show();
  vantile::Application::exec();
  // Settings are written on every orderly end, by Exit or by the close box.
  vantile::RunGuarded(prompter, [&] { window.FormDestroy(); });
  return 0;
}
