// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the Characters window opens at a page of 256 characters (CP437 and Braille): made,
// shown and painted whole, next to one full repaint of an 80 x 50 canvas of a busy picture
// measured in the same run; and a page of a large block (CJK, 20,992 characters) for its
// painting only what shows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <random>

#include "editor/character_pages.h"
#include "editor/ui/canvas_widget.h"
#include "editor/ui/characters_window.h"
#include "render/ui/fallback_glyphs.h"
#include "tests/fakes/fake_editor_window.h"

namespace vantile {
namespace {

// Every cell a different character and colour pair, so nothing repeats.
void FillBusy() {
  std::mt19937 random(7);
  for (int col = 0; col < ArtCols; ++col) {
    for (int row = 0; row < ArtRows; ++row) {
      SetCell(col, row, random() % 16, random() % 16, static_cast<uint8_t>(32 + random() % 224));
    }
  }
}

struct Program {
  Program() : Canvas(Model, Font) {
    FillBusy();
    Canvas.resize(640 + 40, 800 + 40);
    Canvas.show();
    if (!QTest::qWaitForWindowExposed(&Canvas)) qFatal("the canvas was never shown");
    Canvas.resize(QSize(640, 800) + Canvas.size() - Canvas.viewport()->size());
    QApplication::processEvents();
    Canvas.viewport()->repaint();
  }
  FakeEditorWindow Window{9, 4};
  CanvasModel Model{Window};
  // The fonts as the program reads them, Unifont already read: the start-up pays for that once.
  GlyphFont Font = [] {
    GlyphFont font = LoadCanvasGlyphs();
    for (const char32_t ch : CharacterPageCharacters(0)) font.CellGlyph(TextEncoding::Utf8, ch);
    return font;
  }();
  CanvasWidget Canvas;
};

Program& TheProgram() {
  static Program program;
  return program;
}

void BM_FullCanvasRepaintBaseline(benchmark::State& state) {
  Program& p = TheProgram();
  for (auto _ : state) {
    p.Model.RedrawEverything();
    p.Canvas.viewport()->repaint();
  }
}
BENCHMARK(BM_FullCanvasRepaintBaseline)->Unit(benchmark::kMicrosecond);

// The floor of any window's first showing: an empty tool window of the Characters window's size,
// made, shown and painted, each time afresh.
void BM_OpenEmptyToolWindowBaseline(benchmark::State& state) {
  Program& p = TheProgram();
  const QSize size = [&] {
    CharactersWindow window(p.Model, p.Font, &p.Canvas);
    window.adjustSize();
    return window.size();
  }();
  for (auto _ : state) {
    QWidget window(&p.Canvas, Qt::Tool);
    window.resize(size);
    window.show();
    window.repaint();
    state.PauseTiming();
    window.hide();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenEmptyToolWindowBaseline)->Unit(benchmark::kMicrosecond);

// The window made, shown at the page and painted whole, each time afresh: its cells are drawn
// from a cold cache, as the first time it opens.
void BM_OpenCharactersWindow(benchmark::State& state) {
  Program& p = TheProgram();
  const auto page = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    CharactersWindow window(p.Model, p.Font, &p.Canvas);
    window.ShowPage(page);
    window.Reopen();
    window.repaint();
    state.PauseTiming();
    window.hide();
    state.ResumeTiming();
  }
  state.SetLabel(std::string(CharacterPageName(page)));
}
BENCHMARK(BM_OpenCharactersWindow)
    ->Arg(0)
    ->Arg(3)
    ->Arg(static_cast<int64_t>(*BlockPageOf(U'\u4E00')))
    ->Unit(benchmark::kMicrosecond);

// The window made at start, as the main window makes it, and hidden: what it adds to the start.
void BM_MakeCharactersWindow(benchmark::State& state) {
  Program& p = TheProgram();
  for (auto _ : state) {
    CharactersWindow window(p.Model, p.Font, &p.Canvas);
    benchmark::DoNotOptimize(window.PageCells());
  }
}
BENCHMARK(BM_MakeCharactersWindow)->Unit(benchmark::kMicrosecond);

// What Alt+C costs once the window was made at start: shown at the page and painted whole.
void BM_ReopenCharactersWindow(benchmark::State& state) {
  Program& p = TheProgram();
  const auto page = static_cast<size_t>(state.range(0));
  CharactersWindow window(p.Model, p.Font, &p.Canvas);
  for (auto _ : state) {
    window.ShowPage(page);
    window.Reopen();
    window.repaint();
    state.PauseTiming();
    window.hide();
    state.ResumeTiming();
  }
  state.SetLabel(std::string(CharacterPageName(page)));
}
BENCHMARK(BM_ReopenCharactersWindow)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

// Another page shown in a window that is open: the picker's own step.
void BM_ShowAnotherPage(benchmark::State& state) {
  Program& p = TheProgram();
  CharactersWindow window(p.Model, p.Font, &p.Canvas);
  window.Reopen();
  size_t page = 0;
  for (auto _ : state) {
    page = page == 0 ? 3 : 0;
    window.ShowPage(page);
    window.PageCells()->repaint();
  }
}
BENCHMARK(BM_ShowAnotherPage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantile

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
