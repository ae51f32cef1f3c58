// The vantile program.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Vantile");
  QApplication::setApplicationDisplayName("Vantile");

  // The main window comes next; until then a window of the right size and caption.
  QWidget window;
  window.setWindowTitle("Vantile 1.1");
  window.setFixedSize(622, 464);
  window.show();
  return QApplication::exec();
}
