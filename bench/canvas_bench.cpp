// How fast the canvas draws: a full repaint and a one-cell repaint, each next to a plain fill of
// the same pixels measured in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <random>

#include "editor/ui/canvas_widget.h"
#include "render/ui/fallback_glyphs.h"

namespace vantile {
namespace {

class NoWindow : public EditorWindow {
 public:
  uint8_t ForegroundIndex() const override { return 9; }
  uint8_t BackgroundIndex() const override { return 4; }
  void SetUndoEnabled(bool) override {}
  void ClearFileName() override {}
};

// A busy picture: every cell a different character and colour pair.
void FillPicture() {
  std::mt19937 random(7);
  for (int col = 0; col < ArtCols; ++col) {
    for (int row = 0; row < ArtRows; ++row) {
      SetCell(col, row, random() % 16, random() % 16, static_cast<uint8_t>(32 + random() % 224));
    }
  }
}

struct Canvas {
  Canvas() : Widget(Model, Font) {
    Widget.resize(640 + 40, 800 + 40);  // the whole picture in view
    Widget.show();
    QTest::qWaitForWindowExposed(&Widget);
    FillPicture();
    Widget.viewport()->repaint();
  }
  NoWindow Window;
  CanvasModel Model{Window};
  GlyphFont Font = LoadCanvasGlyphs();
  CanvasWidget Widget;
};

// The floor: a widget that fills what it is asked to paint with one colour.
class PlainFill : public QWidget {
 public:
  PlainFill() {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(640, 800);
    show();
    QTest::qWaitForWindowExposed(this);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter(this).fillRect(event->rect(), QColor(0, 0, 0x80));
  }
};

void BM_PlainFillBaseline(benchmark::State& state) {
  PlainFill fill;
  for (auto _ : state) fill.repaint();
}
BENCHMARK(BM_PlainFillBaseline)->Unit(benchmark::kMicrosecond);

void BM_PlainFillOneCellBaseline(benchmark::State& state) {
  PlainFill fill;
  int col = 0;
  for (auto _ : state) {
    col = (col + 1) % 40;
    fill.repaint(col * 8, 0, 8, 16);
  }
}
BENCHMARK(BM_PlainFillOneCellBaseline)->Unit(benchmark::kMicrosecond);

void BM_FullCanvasRepaint(benchmark::State& state) {
  Canvas c;
  for (auto _ : state) {
    c.Model.RedrawEverything();
    c.Widget.viewport()->repaint();
  }
}
BENCHMARK(BM_FullCanvasRepaint)->Unit(benchmark::kMicrosecond);

// One stroke step: the pointer moves onto a cell, which is painted and shown; the paint draws
// what the stroke changed.
void BM_OneCellRepaint(benchmark::State& state) {
  Canvas c;
  c.Model.PointerPressed(MouseButton::Left, {}, 4, 8);
  int col = 0;
  for (auto _ : state) {
    col = (col + 1) % 40;
    c.Model.PointerMoved({}, col * 8 + 4, 8);
    c.Widget.viewport()->repaint(c.Widget.viewport()->rect().intersected(QRect(col * 8, 0, 8, 16)));
  }
}
BENCHMARK(BM_OneCellRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantile

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
