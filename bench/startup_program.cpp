// SPDX-License-Identifier: GPL-3.0-or-later
// The vantile program as main() puts it together (its window, file panel, dialogs and Play),
// which prints one line once its first frame is painted, with its peak memory in kB;
// startup_bench times it from outside. With the argument "tree" it prints its visible widgets
// first.
#include "app/end_signals.h"
#include "app/program.h"
#include "bench/first_frame.h"
#include "platform/replacing_file.h"
#include "platform/ui/application.h"
#include "platform/ui/qt_prompter.h"
#include "render/ui/fallback_glyphs.h"

int main(int argc, char** argv) {
  vantile::IgnoreFileSizeSignal();
  vantile::QtPrompter prompter;
  vantile::Application app(argc, argv, prompter);
  const vantile::EndSignals end_signals([] { QCoreApplication::exit(0); });
  vantile::FirstFrame first_frame(vantile::TreeAsked(argc, argv));
  vantile::VantileProgram program(prompter, vantile::LoadCanvasGlyphs());
  program.Show();
  return vantile::Application::exec();
}
