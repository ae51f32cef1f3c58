// SPDX-License-Identifier: GPL-3.0-or-later
// What a shape's preview costs: the preview of a 200 x 100 ellipse made again at a pointer
// movement, beside a brush stroke over the same cells, in the canvas model with what it tells
// the canvas to redraw; and a stroke of pixels in half-block mode beside one of cells.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "editor/canvas_model.h"
#include "editor/tools/ellipse_tool.h"
#include "tests/fakes/fake_editor_window.h"

namespace vantile {
namespace {

constexpr int PictureCols = 240;
constexpr int PictureRows = 130;
constexpr CellPos Corner{10, 10};
constexpr CellPos FarCorner{Corner.Col + 199, Corner.Row + 99};  // 200 x 100 cells

struct Canvas {
  Canvas() {
    ResizeArt(PictureCols, PictureRows);
    ArtRewriting();
    ClearArt(ArtBuffer);
    ArtRewritten();
    Model.ForgetHistory();
    // The whole picture in view, so that a pointer position is its cell's pixels.
    Model.SetViewportSize(PictureCols * CellWidth, PictureRows * CellHeight);
    Model.TakeRedraw();
  }
  void Press(CellPos cell, int y_in_cell = CellHeight / 2) {
    Model.PointerPressed(MouseButton::Left, {}, X(cell), Y(cell, y_in_cell));
  }
  void Move(CellPos cell, int y_in_cell = CellHeight / 2) {
    Model.PointerMoved({}, X(cell), Y(cell, y_in_cell));
  }
  void Release(CellPos cell) {
    Model.PointerReleased(MouseButton::Left, {}, X(cell), Y(cell, CellHeight / 2));
  }
  static int X(CellPos cell) { return cell.Col * CellWidth + CellWidth / 2; }
  static int Y(CellPos cell, int y_in_cell) { return cell.Row * CellHeight + y_in_cell; }

  FakeEditorWindow Window{9, 4};
  CanvasModel Model{Window};
};

// The ellipse's outline in the order a hand goes round it, for a stroke over the same cells.
std::vector<CellPos> RoundTheEllipse() {
  std::vector<CellPos> points = EllipsePoints(Corner, FarCorner);
  std::sort(points.begin(), points.end(),
            [](CellPos a, CellPos b) { return CellKey(a) < CellKey(b); });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  const double middle_col = (Corner.Col + FarCorner.Col) / 2.0;
  const double middle_row = (Corner.Row + FarCorner.Row) / 2.0;
  std::sort(points.begin(), points.end(), [&](CellPos a, CellPos b) {
    return std::atan2(a.Row - middle_row, a.Col - middle_col) <
           std::atan2(b.Row - middle_row, b.Col - middle_col);
  });
  return points;
}

// One pointer movement of an ellipse's drag: the far corner moves by one cell, and the whole
// preview is made again, with the cells it came to or left told to the canvas.
void BM_EllipsePreviewMove(benchmark::State& state) {
  Canvas c;
  c.Model.ChooseTool("ellipse");
  c.Press(Corner);
  bool out = false;
  for (auto _ : state) {
    out = !out;
    c.Move(out ? CellPos{FarCorner.Col + 1, FarCorner.Row + 1} : FarCorner);
    benchmark::DoNotOptimize(c.Model.TakeRedraw());
  }
  c.Release(FarCorner);
  state.counters["cells"] = static_cast<double>(RoundTheEllipse().size());
}
BENCHMARK(BM_EllipsePreviewMove)->Unit(benchmark::kMicrosecond);

// The baseline: a whole brush stroke once round the same ellipse, one pointer movement a cell,
// each cell taking another colour than it had, and its redraw taken after each movement.
void BM_StrokeOfTheEllipsesCells(benchmark::State& state) {
  Canvas c;
  const std::vector<CellPos> path = RoundTheEllipse();
  for (auto _ : state) {
    c.Window.Fore = c.Window.Fore == 9 ? 12 : 9;
    c.Press(path.front());
    for (const CellPos cell : path) {
      c.Move(cell);
      benchmark::DoNotOptimize(c.Model.TakeRedraw());
    }
    c.Release(path.back());
  }
  state.counters["cells"] = static_cast<double>(path.size());
}
BENCHMARK(BM_StrokeOfTheEllipsesCells)->Unit(benchmark::kMicrosecond);

// A stroke along a row of 200 cells: of cells, and in half-block mode of their upper pixels.
void BM_Stroke(benchmark::State& state, bool half_block) {
  Canvas c;
  if (half_block) c.Model.Choose(ToolOption::HalfBlock);
  const int y_in_cell = half_block ? 2 : CellHeight / 2;
  for (auto _ : state) {
    c.Window.Fore = c.Window.Fore == 9 ? 12 : 9;
    c.Press(Corner, y_in_cell);
    for (int col = Corner.Col; col <= FarCorner.Col; ++col) {
      c.Move({col, Corner.Row}, y_in_cell);
      benchmark::DoNotOptimize(c.Model.TakeRedraw());
    }
    c.Release({FarCorner.Col, Corner.Row});
  }
}
BENCHMARK_CAPTURE(BM_Stroke, Cells, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Stroke, HalfBlockPixels, true)->Unit(benchmark::kMicrosecond);

// The fill of the largest picture, 1,000 x 2,000 blank cells: of its cells, and in half-block
// mode of its pixels, each pixel of a cell filled in turn.
void BM_FillOfTheLargestPicture(benchmark::State& state, bool half_block) {
  ResizeArt(MaxArtCols, MaxArtRows);
  ArtRewriting();
  ClearArt(ArtBuffer);
  ArtRewritten();
  FakeEditorWindow window{9, 4};
  CanvasModel model(window);
  if (half_block) model.Choose(ToolOption::HalfBlock);
  for (auto _ : state) {
    window.Fore = window.Fore == 9 ? 12 : 9;
    if (half_block) {
      model.ChooseTool("fill");
      model.PointerPressed(MouseButton::Left, {}, 4, 2);
      model.PointerReleased(MouseButton::Left, {}, 4, 2);
    } else {
      model.Fill({0, 0});
    }
    benchmark::DoNotOptimize(model.TakeRedraw());
    state.PauseTiming();
    model.ForgetHistory();
    state.ResumeTiming();
  }
  ResizeArt(ArtCols, ArtRows);
}
BENCHMARK_CAPTURE(BM_FillOfTheLargestPicture, Cells, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FillOfTheLargestPicture, HalfBlockPixels, true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantile

BENCHMARK_MAIN();
