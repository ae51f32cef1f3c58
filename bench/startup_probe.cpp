// SPDX-License-Identifier: GPL-3.0-or-later
// Starts either the whole vantile program (its window, file panel, dialogs and Play) or a bare Qt
// window, and prints one line once the first frame is painted, with the process's peak memory in
// kB; startup_bench times it from outside.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "editor/ui/canvas_widget.h"
#include "app/program.h"
#include "platform/ui/application.h"
#include "platform/ui/qt_prompter.h"
#include "render/ui/fallback_glyphs.h"

namespace {

// The peak resident memory so far, from /proc/self/status, in kB; 0 where there is none.
long PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      long kilobytes = 0;
      status >> kilobytes;
      return kilobytes;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

// Reports the first paint of the watched widget, after it has been drawn, and ends the program.
class FirstFrame : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, [] {
        std::printf("painted %ld\n", PeakKilobytes());
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const bool bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
  vantile::QtPrompter prompter;
  vantile::Application app(argc, argv, prompter);
  FirstFrame first_frame;
  if (bare) {
    QWidget window;
    window.setFixedSize(622, 464);
    window.installEventFilter(&first_frame);
    window.show();
    return vantile::Application::exec();
  }
  vantile::VantileProgram program(prompter, vantile::LoadCanvasGlyphs());
  program.Window().CanvasView().viewport()->installEventFilter(&first_frame);
  program.Show();
  return vantile::Application::exec();
}
