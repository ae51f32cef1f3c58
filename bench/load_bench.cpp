// SPDX-License-Identifier: GPL-3.0-or-later
// The window's load of a picked file: what the file list's pick runs (lbArqsChange, the reader
// into the picture the canvas shows as one step of undo) and what the canvas then does until the
// picture is painted. A 1,000 x 2,000 picture of corpus cells as UTF-8 without a byte-order mark,
// next to the same picture with every character outside ASCII replaced by an ASCII one, measured
// in the same run; the reader alone into a picture of its own beside each, to tell the reader's
// share from the rest.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <cstdio>
#include <map>
#include <string>

#include "artfile/art_reader.h"
#include "artfile/art_writer.h"
#include "bench/corpus_art.h"
#include "commands/save_load.h"
#include "editor/canvas_model.h"
#include "editor/ui/canvas_widget.h"
#include "render/ui/fallback_glyphs.h"
#include "tests/fakes/fake_editor_window.h"
#include "tests/fakes/recording_prompter.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

// The two files, written once into the benchmark's folder.
struct LargeFiles {
  fs::path Utf8;
  fs::path Ascii;
  bool Made = false;
};

const LargeFiles& TheFiles() {
  static const ScratchDir dir("load-bench", BenchFolder());
  static const LargeFiles files = [] {
    LargeFiles f;
    const std::vector<TArtPicture> tiles = CorpusTiles();
    if (tiles.empty()) return f;
    TArtPicture picture = TiledPicture(tiles, MaxArtCols, MaxArtRows);
    const TGridRect whole{0, 0, MaxArtCols - 1, MaxArtRows - 1};
    f.Utf8 = dir / "large-utf8.txt";
    WriteBytes(f.Utf8, ArtFileText(picture, whole));
    // The same cells, each character outside ASCII one of the printable ASCII ones.
    for (TArtCell& cell : picture.Cells()) {
      if (cell.Ch >= 0x80) cell.Ch = U'!' + cell.Ch % 94;
    }
    picture.Encoding = TextEncoding::Bytes;
    f.Ascii = dir / "large-ascii.txt";
    WriteBytes(f.Ascii, ArtFileText(picture, whole));
    f.Made = true;
    return f;
  }();
  return files;
}

// Counts the paints of the canvas's viewport, so a load is timed until it is on the screen.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Paints;
    return false;
  }
  int Paints = 0;
};

// The canvas as the main window holds it, 80 x 50 cells in view.
struct Canvas {
  Canvas() : Widget(Model, Font) {
    Widget.resize(640 + 40, 800 + 40);
    Widget.show();
    if (!QTest::qWaitForWindowExposed(&Widget)) qFatal("the canvas was never shown");
    Widget.resize(QSize(640, 800) + Widget.size() - Widget.viewport()->size());
    QApplication::processEvents();
    Widget.viewport()->repaint();
    Widget.viewport()->installEventFilter(&Counter);
  }
  // Runs the events until the canvas has painted once more; false if it never does.
  bool Painted() {
    const int before = Counter.Paints;
    for (int i = 0; i < 100 && Counter.Paints == before; ++i) QApplication::processEvents();
    return Counter.Paints > before;
  }
  FakeEditorWindow Window{9, 4};
  CanvasModel Model{Window};
  GlyphFont Font = LoadCanvasGlyphs();
  CanvasWidget Widget;
  PaintCounter Counter;
};

void BM_WindowLoad(benchmark::State& state, bool utf8) {
  const LargeFiles& files = TheFiles();
  Canvas canvas;
  RecordingPrompter prompter;
  for (auto _ : state) {
    // Each load follows Start New, as a person would load one picture after another.
    state.PauseTiming();
    canvas.Model.pbNewClick();
    canvas.Painted();
    state.ResumeTiming();
    lbArqsChange(canvas.Model, utf8 ? files.Utf8 : files.Ascii, prompter);
    if (!canvas.Painted()) state.SkipWithError("the canvas did not paint the loaded picture");
  }
  if (ArtBuffer.Cols() != MaxArtCols || ArtBuffer.Rows() != MaxArtRows ||
      ArtBuffer.Encoding != (utf8 ? TextEncoding::Utf8 : TextEncoding::Bytes) ||
      !prompter.Boxes.empty()) {
    state.SkipWithError("the picture loaded at another size or encoding, or with a message");
  }
}

void BM_ReadArtFile(benchmark::State& state, bool utf8) {
  const LargeFiles& files = TheFiles();
  TArtPicture picture;
  for (auto _ : state) {
    ReadArtFile(utf8 ? files.Utf8 : files.Ascii, picture);
    benchmark::ClobberMemory();
  }
}

// Prints the usual table, then the UTF-8 figures as multiples of the ASCII ones.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      seconds_[run.run_name.function_name] =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }

  void PrintRatios() const {
    std::printf("\n1000 x 2000 corpus cells%30s %10s %10s %12s\n", "", "UTF-8 ms", "ASCII ms",
                "UTF-8/ASCII");
    Print("window load (pick in the file list)", "BM_WindowLoad", 1.2, 0.1);
    Print("the reader alone", "BM_ReadArtFile", 0, 0);
  }

 private:
  void Print(const char* what, const std::string& name, double target, double limit) const {
    const auto utf8 = seconds_.find(name + "/utf8");
    const auto ascii = seconds_.find(name + "/ascii");
    if (utf8 == seconds_.end() || ascii == seconds_.end() || ascii->second <= 0) return;
    const double ratio = utf8->second / ascii->second;
    std::printf("%-54s %10.1f %10.1f %11.2fx", what, utf8->second * 1e3, ascii->second * 1e3,
                ratio);
    if (target > 0) {
      std::printf("   (target at most %.1fx: %s; under %.0f ms: %s)", target,
                  ratio <= target ? "met" : "missed", limit * 1e3,
                  utf8->second < limit ? "met" : "missed");
    }
    std::printf("\n");
  }

  std::map<std::string, double> seconds_;
};

}  // namespace
}  // namespace vantile

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!vantile::TheFiles().Made) {
    std::fprintf(stderr, "no corpus at %s\n", VANTILE_CORPUS_DIR);
    return 0;
  }
  for (const bool utf8 : {true, false}) {
    const std::string kind = utf8 ? "/utf8" : "/ascii";
    benchmark::RegisterBenchmark(("BM_WindowLoad" + kind).c_str(), vantile::BM_WindowLoad, utf8)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_ReadArtFile" + kind).c_str(), vantile::BM_ReadArtFile, utf8)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  vantile::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
