// SPDX-License-Identifier: GPL-3.0-or-later
// The vantile program: its arguments, its parts, the start-up, the message loop and the end.
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#ifndef _WIN32
#include "app/end_signals.h"
#endif
#include "platform/replacing_file.h"
#include "platform/ui/application.h"
#include "platform/ui/qt_prompter.h"
#include "render/ui/fallback_glyphs.h"

namespace {

// Until the window can show, a toolkit that finds no display to open says so at length and
// aborts: one line and the exit status of no display instead.
QtMessageHandler toolkit_handler = nullptr;

void StartMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "vantile: cannot open the display%s%s%s to show the window on\n",
                 display ? " \"" : "", display ? display : "", display ? "\"" : "");
    std::_Exit(vantile::NoDisplayExit);
  }
  if (QByteArray(context.category ? context.category : "").startsWith("qt.qpa")) return;
  toolkit_handler(type, context, message);
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace vantile;
  const StartRequest request = ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (request.Action) {
    case StartAction::ShowHelp:
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    case StartAction::ShowVersion:
      std::fputs(VersionText().c_str(), stdout);
      return 0;
    case StartAction::UsageError:
      std::fprintf(stderr, "vantile: %s\nTry \"vantile --help\".\n", request.Message.c_str());
      return UsageErrorExit;
    case StartAction::OpenEditor:
      break;
  }
#ifndef _WIN32
  if (const auto missing = MissingDisplay(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                                          std::getenv("WAYLAND_DISPLAY"))) {
    std::fprintf(stderr, "%s\n", missing->c_str());
    return NoDisplayExit;
  }
#endif
  IgnoreFileSizeSignal();
  QtPrompter prompter;
  toolkit_handler = qInstallMessageHandler(StartMessages);
  Application app(argc, argv, prompter);
  qInstallMessageHandler(toolkit_handler);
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
