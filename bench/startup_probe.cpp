// Starts either the editor's main window as the vantile program does, or a bare Qt window, and
// prints one line once the first frame is painted; startup_bench times it from outside.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <memory>

#include "editor/ui/canvas_widget.h"
#include "editor/ui/main_window.h"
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
  vantile::TfrmPrincipal window(prompter, vantile::LoadCanvasGlyphs());
  vantile::RunGuarded(prompter, [&] { window.FormCreate(); });
  window.CanvasView().viewport()->installEventFilter(&first_frame);
  window.show();
  return vantile::Application::exec();
}
