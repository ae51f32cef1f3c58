// SPDX-License-Identifier: GPL-3.0-or-later
// The vantile program: its parts, the start-up, the message loop and the end.
#include "app/program.h"
#include "platform/replacing_file.h"
#include "platform/ui/application.h"
#include "platform/ui/qt_prompter.h"
#include "render/ui/fallback_glyphs.h"

int main(int argc, char* argv[]) {
  using namespace vantile;
  IgnoreFileSizeSignal();
  QtPrompter prompter;
  Application app(argc, argv, prompter);
  VantileProgram program(prompter, LoadCanvasGlyphs());
  program.Show();
  Application::exec();
  // Settings are written on every orderly end, by Exit or by the close box.
  program.End();
  return 0;
}
