// Starts either the whole vantile program (its window, file panel, dialogs and Play) or a bare Qt
// window, and prints one line once the first frame is painted; startup_bench times it from outside.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <memory>

#include "editor/ui/canvas_widget.h"
#include "editor/ui/program.h"
#include "platform/ui/application.h"
#include "platform/ui/qt_prompter.h"
#include "render/ui/fallback_glyphs.h"

namespace {

// Reports the first paint of the watched widget, after it has been drawn, and ends the program.
class FirstFrame : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, [] {
        std::puts("painted");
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
