// SPDX-License-Identifier: GPL-3.0-or-later
// What the status line's row counter costs on the largest picture, 1,000 x 2,000 cells of art:
// its note after a cursor move and after a typed cell, with Smart Sel on, beside the baseline of
// one scan of the whole picture for its smart region, which a counter that scanned would pay at
// every edit.
#include <benchmark/benchmark.h>

#include "commands/row_counter.h"
#include "model/art_buffer.h"
#include "selection/smart_region.h"
#include "settings/settings.h"

namespace vantile {
namespace {

// Art over the bottom-right quarter, each cell another colour than the one before, and blanks
// elsewhere, which a scan for the smart region reads nearly all of.
constexpr int ArtLeft = MaxArtCols / 2;
constexpr int ArtTop = MaxArtRows / 2;

void PaintTheLargestPicture() {
  ClearArt();
  ResizeArt(MaxArtCols, MaxArtRows);
  ArtRewriting();
  for (int row = ArtTop; row < MaxArtRows - 1; ++row) {
    for (int col = ArtLeft; col < MaxArtCols - 1; ++col) {
      ArtBuffer[col][row] = {static_cast<uint8_t>((col + row) % 16),
                             static_cast<uint8_t>((col / 7 + row) % 16), 'x'};
    }
  }
  ArtRewritten();
  Settings.SmartSel = true;
  Settings.DDEServ = "WeeChat";
}

void BM_SmartRegionScanOfTheLargestPicture(benchmark::State& state) {
  PaintTheLargestPicture();
  for (auto _ : state) benchmark::DoNotOptimize(SmartRegion(ArtBuffer));
}
BENCHMARK(BM_SmartRegionScanOfTheLargestPicture)->Unit(benchmark::kMicrosecond);

void BM_RowNoteAfterACursorMove(benchmark::State& state) {
  PaintTheLargestPicture();
  RowCounter counter;
  counter.Note({0, 0});
  int row = ArtTop;
  for (auto _ : state) {
    row = row + 1 < MaxArtRows ? row + 1 : ArtTop;
    benchmark::DoNotOptimize(counter.Note({500, row}));
  }
}
BENCHMARK(BM_RowNoteAfterACursorMove)->Unit(benchmark::kMicrosecond);

// Typing on the smart region's left edge, a blank and a letter by turns: the blank makes the
// counter look along the edge.
void BM_RowNoteAfterATypedCell(benchmark::State& state) {
  PaintTheLargestPicture();
  RowCounter counter;
  counter.Note({0, 0});
  bool blank = false;
  for (auto _ : state) {
    blank = !blank;
    SetCell(ArtLeft, 1500, 0, blank ? 15 : 4, blank ? ' ' : 'y');
    benchmark::DoNotOptimize(counter.Note({ArtLeft, 1500}));
  }
}
BENCHMARK(BM_RowNoteAfterATypedCell)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantile

BENCHMARK_MAIN();
