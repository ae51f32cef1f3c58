// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the canvas draws: a full repaint, a stroke's step through the canvas's own mouse
// handler (two cells: the one painted and the one the cursor left) and a one-cell change of a busy
// picture (80 x 50, in 16 colours and in 40 of the 99, and the largest, 1,000 x 2,000), of 8-bit
// art and of UTF-8 block art, next to a plain fill measured in the same run (the step in turns
// with a one-cell fill, x_one_cell_fill); a stroke at 4x zoom next to one at 1x; and a shape's
// preview shown at each pointer movement next to a stroke over the same cells.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "editor/tools/ellipse_tool.h"
#include "editor/ui/canvas_widget.h"
#include "model/color_codes.h"
#include "render/ui/fallback_glyphs.h"
#include "tests/fakes/fake_editor_window.h"

namespace vantile {
namespace {

// A busy picture: every cell a different character and colour pair, so nothing repeats. Its
// colours are the first `colours` of: the 16, then extended ones spread over 16-98.
TArtPicture BusyPicture(int cols, int rows, int colours = 16) {
  std::vector<uint8_t> palette;
  for (int i = 0; i < 16; ++i) palette.push_back(static_cast<uint8_t>(i));
  for (int i = 0; static_cast<int>(palette.size()) < colours; ++i) {
    palette.push_back(static_cast<uint8_t>(16 + i * 83 / (colours - 16)));
  }
  TArtPicture picture(cols, rows);
  std::mt19937 random(7);
  for (int col = 0; col < cols; ++col) {
    for (int row = 0; row < rows; ++row) {
      const uint8_t fore = palette[random() % colours];
      const uint8_t back = palette[random() % colours];
      SetCell(picture, col, row, fore, back, static_cast<uint8_t>(32 + random() % 224));
    }
  }
  return picture;
}

// Reads up to two decimal digits of a colour code.
bool ColourNumber(const std::string& text, size_t& i, uint8_t& number) {
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
  number = static_cast<uint8_t>(text[i++] - '0');
  if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    number = static_cast<uint8_t>(number * 10 + text[i++] - '0');
  }
  return true;
}

// The next character of text at i: a byte, or one UTF-8 sequence (U+FFFD where it is broken).
char32_t NextChar(const std::string& text, size_t& i, TextEncoding encoding) {
  const auto lead = static_cast<uint8_t>(text[i++]);
  if (encoding == TextEncoding::Bytes || lead < 0x80) return lead;
  const int extra = lead >= 0xF8 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t c = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size() || (static_cast<uint8_t>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
    c = c << 6 | (static_cast<uint8_t>(text[i++]) & 0x3F);
  }
  return c;
}

// The top-left 80 x 50 cells of a corpus file of IRC colour art: colour codes, then characters.
TArtPicture CorpusPicture(const char* name, TextEncoding encoding) {
  std::ifstream in(std::string(VANTILE_CORPUS_DIR) + "/irc/" + name, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  TArtPicture picture;
  ClearArt(picture);
  picture.Encoding = encoding;
  uint8_t fore = 1;
  uint8_t back = 0;
  int col = 0;
  int row = 0;
  size_t i = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (i < text.size() && row < ArtRows) {
    const char byte = text[i];
    if (byte == '\x03') {
      ++i;
      if (ColourNumber(text, i, fore)) {
        if (i + 1 < text.size() && text[i] == ',' && text[i + 1] >= '0' && text[i + 1] <= '9') {
          ++i;
          ColourNumber(text, i, back);
        }
      } else {
        fore = 1;
        back = 0;
      }
    } else if (byte == '\x0F') {
      ++i;
      fore = 1;
      back = 0;
    } else if (byte == '\n') {
      ++i;
      ++row;
      col = 0;
    } else if (byte == '\r' || byte == '\x02' || byte == '\x16' || byte == '\x1D' ||
               byte == '\x1F') {
      ++i;
    } else {
      SetCell(picture, col++, row, IrcToColorIndex(fore), IrcToColorIndex(back),
              NextChar(text, i, encoding));
    }
  }
  return picture;
}

const TArtPicture& Picture(const std::string& name) {
  static const TArtPicture busy = BusyPicture(ArtCols, ArtRows);
  static const TArtPicture largest = BusyPicture(MaxArtCols, MaxArtRows);
  // The same, in 40 of the 99 colours: the extended colours cost the painter nothing more.
  static const TArtPicture busy_40 = BusyPicture(ArtCols, ArtRows, 40);
  if (name == "busy_1000x2000") return largest;
  if (name == "busy_40_of_99") return busy_40;
  // 8-bit art, and block art converted from ANSI.
  static const TArtPicture bytes =
      CorpusPicture("ircart__ircart__mircart__shapes-ginger.txt", TextEncoding::Bytes);
  static const TArtPicture utf8 =
      CorpusPicture("ircart__ircart__ansi__VileR-TDC11.txt", TextEncoding::Utf8);
  return name == "bytes_art" ? bytes : name == "utf8_block_art" ? utf8 : busy;
}

struct Canvas {
  explicit Canvas(const TArtPicture& picture) : Widget(Model, Font) {
    CopyArt(ArtBuffer, picture);
    Widget.resize(640 + 40, 800 + 40);
    Widget.show();
    if (!QTest::qWaitForWindowExposed(&Widget)) qFatal("the canvas was never shown");
    // 80 x 50 cells in view, of any picture: the frame and the scroll bars around them.
    Widget.resize(QSize(640, 800) + Widget.size() - Widget.viewport()->size());
    QApplication::processEvents();
    Widget.viewport()->repaint();
  }
  FakeEditorWindow Window{9, 4};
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
    if (!QTest::qWaitForWindowExposed(this)) qFatal("the plain widget was never shown");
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

void BM_FullCanvasRepaint(benchmark::State& state, const std::string& picture) {
  Canvas c(Picture(picture));
  for (auto _ : state) {
    c.Model.RedrawEverything();
    c.Widget.viewport()->repaint();
  }
}

// What a widget is asked to paint: how many paints, and how many cells of 8 x 16 pixels they cover.
class PaintRecorder : public QObject {
 public:
  explicit PaintRecorder(QWidget& widget) { widget.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++Paints;
      for (const QRect& rect : static_cast<QPaintEvent*>(event)->region()) {
        Pixels += static_cast<double>(rect.width()) * rect.height();
      }
    }
    return false;
  }
  void Report(benchmark::State& state, double steps, double cell_pixels) const {
    state.counters["paints_per_step"] = Paints / steps;
    state.counters["cells_painted_per_step"] = Pixels / cell_pixels / steps;
  }
  int Paints = 0;
  double Pixels = 0;
};

// Counts the events that were waiting in the queue, as they are delivered.
class PostedEvents : public QObject {
 public:
  PostedEvents() { qApp->installEventFilter(this); }
  ~PostedEvents() override { qApp->removeEventFilter(this); }
  void Deliver() {
    delivering_ = true;
    QCoreApplication::sendPostedEvents();
    delivering_ = false;
  }
  bool eventFilter(QObject*, QEvent*) override {
    Events += delivering_;
    return false;
  }
  int Events = 0;

 private:
  bool delivering_ = false;
};

// A snake over the cells of rows 0 to rows - 1 and columns 1 to cols, there and back: one cell
// from each to the next, so that every stroke step changes two cells.
std::vector<CellPos> SnakePath(int cols, int rows) {
  std::vector<CellPos> path;
  for (int row = 0; row < rows; ++row) {
    for (int i = 1; i <= cols; ++i) path.push_back({row % 2 == 0 ? i : cols + 1 - i, row});
  }
  for (int i = static_cast<int>(path.size()) - 2; i > 0; --i) path.push_back(path[i]);
  return path;
}

// One stroke step in the program's own pointer path: the pointer moves onto the next cell
// through the canvas's mouse handler, which paints that cell and takes the cursor off the one it
// left, and asks for both to be shown; that update is then delivered as the event loop delivers
// it. Each way along the path the brush has another colour, so that every step changes its cell.
void StrokeSteps(benchmark::State& state, Canvas& c, int width, int height, int y_in_cell) {
  QWidget& view = *c.Widget.viewport();
  const std::vector<CellPos> path =
      SnakePath(view.width() / width - 2, std::min(20, view.height() / height - 1));
  const auto at = [&](CellPos cell) {
    return QPoint(cell.Col * width + width / 2, cell.Row * height + y_in_cell);
  };
  QTest::mousePress(&view, Qt::LeftButton, {}, at(path.front()));
  QCoreApplication::sendPostedEvents();
  size_t step = 0;
  bool deliver = true;
  const auto next_step = [&] {
    if (++step == path.size()) {
      step = 0;
      c.Window.Fore = c.Window.Fore == 9 ? 12 : 9;
    }
    QTest::mouseMove(&view, at(path[step]));
    // Whatever the handler left for the event loop: an update, a queued call.
    if (deliver) QCoreApplication::sendPostedEvents();
  };
  {
    // What the steps paint and leave for the event loop, counted before the timing so that the
    // count costs it nothing; a handler that leaves nothing needs no event loop after it.
    PaintRecorder recorder(view);
    PostedEvents posted;
    constexpr int Counted = 100;
    for (int i = 0; i < Counted; ++i) {
      next_step();
      posted.Deliver();
    }
    recorder.Report(state, Counted, width * height);
    state.counters["posted_per_step"] = posted.Events / double(Counted);
    deliver = posted.Events > 0;
  }
  // In turns with the floor, a one-cell fill, so that both see the same machine: eight steps,
  // then eight fills, each turn timed. The time reported is the steps'.
  PlainFill fill;
  using Clock = std::chrono::steady_clock;
  constexpr int Turn = 8;
  Clock::duration steps{};
  Clock::duration fills{};
  int fill_col = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int i = 0; i < Turn; ++i) next_step();
    const auto stepped = Clock::now();
    for (int i = 0; i < Turn; ++i) {
      fill_col = (fill_col + 1) % 40;
      fill.repaint(fill_col * CellWidth, 0, CellWidth, CellHeight);
    }
    const auto filled = Clock::now();
    steps += stepped - start;
    fills += filled - stepped;
    state.SetIterationTime(std::chrono::duration<double>(stepped - start).count() / Turn);
  }
  QTest::mouseRelease(&view, Qt::LeftButton, {}, at(path[step]));
  QCoreApplication::sendPostedEvents();
  const double ratio = std::chrono::duration<double>(steps) / std::chrono::duration<double>(fills);
  state.counters["one_cell_fill_us"] =
      std::chrono::duration<double, std::micro>(fills).count() / Turn / state.iterations();
  state.counters["x_one_cell_fill"] = ratio;
}

void BM_StrokeStep(benchmark::State& state, const std::string& picture) {
  Canvas c(Picture(picture));
  StrokeSteps(state, c, CellWidth, CellHeight, CellHeight / 2);
}

// A stroke across the cells at a zoom, of cells or of half-block pixels (the upper ones), each
// step painted and shown as at the pointer's pace; 4x against 1x is what the zoom costs, and half
// blocks at 4x against cells at 1x both.
void BM_StrokeAtZoom(benchmark::State& state) {
  Canvas c(Picture("busy"));
  const int zoom = static_cast<int>(state.range(0));
  const bool half_blocks = state.range(1) != 0;
  if (half_blocks) c.Model.Choose(ToolOption::HalfBlock);
  c.Widget.SetZoom(zoom);
  c.Model.ScrollTo(0, 0);
  QApplication::processEvents();
  c.Widget.viewport()->repaint();
  const int width = CellWidth * zoom;
  const int height = CellHeight * zoom;
  StrokeSteps(state, c, width, height, height / 4);
  state.counters["zoom"] = zoom;
  state.counters["half_blocks"] = half_blocks;
}
BENCHMARK(BM_StrokeAtZoom)
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({4, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// One cell takes another colour away from the cursor, as an undo or a file panel's load of
// one changed cell would: only that cell is drawn and shown.
void BM_OneCellChange(benchmark::State& state, const std::string& picture) {
  Canvas c(Picture(picture));
  int col = 0;
  for (auto _ : state) {
    col = (col + 1) % 40;
    const TArtCell was = ArtBuffer[col][1];
    SetCell(col, 1, (was.Fore + 1) % 16, was.Back, was.Ch);
    c.Widget.viewport()->repaint(QRect(col * 8, 16, 8, 16));
  }
}

// A 200 x 100 ellipse in a view of 240 x 130 cells that shows it whole.
constexpr CellPos EllipseCorner{10, 10};
constexpr CellPos EllipseFarCorner{209, 109};

// Counts the paints a widget gets, to show that each movement was painted.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Paints;
    return false;
  }
  int Paints = 0;
};

struct WholeEllipseCanvas {
  WholeEllipseCanvas() : Widget(Model, Font) {
    ResizeArt(240, 130);
    ArtRewriting();
    ClearArt(ArtBuffer);
    ArtRewritten();
    Widget.resize(240 * 8 + 40, 130 * 16 + 40);
    Widget.show();
    if (!QTest::qWaitForWindowExposed(&Widget)) qFatal("the canvas was never shown");
    Widget.resize(QSize(240 * 8, 130 * 16) + Widget.size() - Widget.viewport()->size());
    QApplication::processEvents();
    Widget.viewport()->repaint();
    Widget.viewport()->installEventFilter(&Counter);
  }
  ~WholeEllipseCanvas() { ResizeArt(ArtCols, ArtRows); }
  // A pointer movement onto a cell and the paint of the cells it changed: the canvas draws them
  // into its image when it is told, and the window system then asks for the paint of their
  // rectangles.
  void MoveAndShow(CellPos cell) {
    Model.PointerMoved({}, cell.Col * 8 + 4, cell.Row * 16 + 8);
    QApplication::processEvents();
    QApplication::processEvents();
  }
  FakeEditorWindow Window{9, 4};
  CanvasModel Model{Window};
  GlyphFont Font = LoadCanvasGlyphs();
  CanvasWidget Widget;
  PaintCounter Counter;
};

// The ellipse's outline in the order a hand goes round it.
std::vector<CellPos> RoundTheEllipse() {
  std::vector<CellPos> points = EllipsePoints(EllipseCorner, EllipseFarCorner);
  std::sort(points.begin(), points.end(),
            [](CellPos a, CellPos b) { return CellKey(a) < CellKey(b); });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  const double middle_col = (EllipseCorner.Col + EllipseFarCorner.Col) / 2.0;
  const double middle_row = (EllipseCorner.Row + EllipseFarCorner.Row) / 2.0;
  std::sort(points.begin(), points.end(), [&](CellPos a, CellPos b) {
    return std::atan2(a.Row - middle_row, a.Col - middle_col) <
           std::atan2(b.Row - middle_row, b.Col - middle_col);
  });
  return points;
}

// The ellipse's drag: each pointer movement makes the preview again and the canvas shows it.
void BM_EllipsePreviewShown(benchmark::State& state) {
  WholeEllipseCanvas c;
  c.Model.ChooseTool("ellipse");
  c.Model.PointerPressed(MouseButton::Left, {}, EllipseCorner.Col * 8 + 4,
                         EllipseCorner.Row * 16 + 8);
  bool out = false;
  for (auto _ : state) {
    out = !out;
    c.MoveAndShow(out ? CellPos{EllipseFarCorner.Col + 1, EllipseFarCorner.Row + 1}
                      : EllipseFarCorner);
  }
  c.Model.PointerReleased(MouseButton::Left, {}, 0, 0);
  state.counters["paints_per_move"] =
      static_cast<double>(c.Counter.Paints) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EllipsePreviewShown)->Unit(benchmark::kMicrosecond);

// The baseline: a whole stroke once round the same cells, shown after each movement.
void BM_StrokeOfTheEllipsesCellsShown(benchmark::State& state) {
  WholeEllipseCanvas c;
  const std::vector<CellPos> path = RoundTheEllipse();
  for (auto _ : state) {
    c.Model.PointerPressed(MouseButton::Left, {}, path.front().Col * 8 + 4,
                           path.front().Row * 16 + 8);
    for (const CellPos cell : path) c.MoveAndShow(cell);
    c.Model.PointerReleased(MouseButton::Left, {}, 0, 0);
  }
  state.counters["cells"] = static_cast<double>(path.size());
  state.counters["paints_per_move"] =
      static_cast<double>(c.Counter.Paints) / static_cast<double>(state.iterations() * path.size());
}
BENCHMARK(BM_StrokeOfTheEllipsesCellsShown)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantile

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  for (const std::string picture :
       {"busy", "busy_40_of_99", "busy_1000x2000", "bytes_art", "utf8_block_art"}) {
    benchmark::RegisterBenchmark(("BM_FullCanvasRepaint/" + picture).c_str(),
                                 vantile::BM_FullCanvasRepaint, picture)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_StrokeStep/" + picture).c_str(), vantile::BM_StrokeStep,
                                 picture)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_OneCellChange/" + picture).c_str(), vantile::BM_OneCellChange,
                                 picture)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
