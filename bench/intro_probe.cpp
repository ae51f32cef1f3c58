// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the whole vantile program in the current folder, which loads the intro picture it finds
// there, and prints one line once the canvas has painted its first frame, with the process's peak
// memory in kB; intro_bench runs it with intros of two sizes and times it from outside.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/program.h"
#include "editor/ui/canvas_widget.h"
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

// Reports the first paint of the watched widget, once it has been drawn, and ends the program.
class FirstPaint : public QObject {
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
  vantile::QtPrompter prompter;
  vantile::Application app(argc, argv, prompter);
  FirstPaint first_paint;
  vantile::VantileProgram program(prompter, vantile::LoadCanvasGlyphs());
  program.Window().CanvasView().viewport()->installEventFilter(&first_paint);
  program.Show();
  return vantile::Application::exec();
}
