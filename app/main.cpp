// SPDX-License-Identifier: GPL-3.0-or-later
// The vantile program: its parts, the start-up, the message loop and the end.
#include "app/program.h"
#ifndef _WIN32
#include "app/end_signals.h"
#endif
#include "platform/replacing_file.h"
#include "platform/ui/application.h"
#include "platform/ui/qt_prompter.h"
#include "render/ui/fallback_glyphs.h"

int main(int argc, char* argv[]) {
  using namespace vantile;
  IgnoreFileSizeSignal();
  QtPrompter prompter;
  Application app(argc, argv, prompter);
#ifndef _WIN32
  // As Exit does, without closing the windows first: a message box that is showing would refuse.
  const EndSignals end_signals([] { QCoreApplication::exit(0); });
#endif
  VantileProgram program(prompter, LoadCanvasGlyphs());
  program.Show();
  Application::exec();
  // The recovery copy and the settings are written on every orderly end: by Exit, by the close box
  // or by a signal that asks the program to end.
  program.End();
  return 0;
}
