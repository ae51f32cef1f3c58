// SPDX-License-Identifier: GPL-3.0-or-later
// The window's load of a picked file: what the file list's pick runs (lbArqsChange, the reader
// into the picture the canvas shows as one step of undo) and what the canvas then does until the
// picture is painted. A 1,000 x 2,000 picture of corpus cells as UTF-8 without a byte-order mark,
// next to the same picture with every character outside ASCII replaced by an ASCII one, measured
// in turn in the same run; the reader alone into a new picture beside each, to tell the reader's
// share from the rest.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <chrono>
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

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Each iteration loads the UTF-8 picture and then the ASCII one, so that both see the same
// machine; the counters are each one's time of a load, and their ratio.
void Finish(benchmark::State& state, double utf8, double ascii) {
  const double loads = static_cast<double>(state.iterations());
  state.counters["utf8_ms"] = utf8 / loads * 1e3;
  state.counters["ascii_ms"] = ascii / loads * 1e3;
  state.counters["ratio"] = utf8 / ascii;
}

void BM_WindowLoad(benchmark::State& state) {
  const LargeFiles& files = TheFiles();
  Canvas canvas;
  RecordingPrompter prompter;
  double seconds[2] = {0, 0};
  for (auto _ : state) {
    for (const bool utf8 : {true, false}) {
      // Each load follows Start New, as a person would load one picture after another.
      canvas.Model.pbNewClick();
      canvas.Painted();
      const Clock::time_point start = Clock::now();
      lbArqsChange(canvas.Model, utf8 ? files.Utf8 : files.Ascii, prompter);
      if (!canvas.Painted()) state.SkipWithError("the canvas did not paint the loaded picture");
      seconds[utf8 ? 0 : 1] += Seconds(start);
      if (ArtBuffer.Cols() != MaxArtCols || ArtBuffer.Rows() != MaxArtRows ||
          ArtBuffer.Encoding != (utf8 ? TextEncoding::Utf8 : TextEncoding::Bytes) ||
          !prompter.Boxes.empty()) {
        state.SkipWithError("the picture loaded at another size or encoding, or with a message");
      }
    }
    state.SetIterationTime(seconds[0] + seconds[1]);
  }
  Finish(state, seconds[0], seconds[1]);
}

// Into a new picture each time, as the first load of a session reads: its memory is new.
void BM_ReadArtFile(benchmark::State& state) {
  const LargeFiles& files = TheFiles();
  double seconds[2] = {0, 0};
  for (auto _ : state) {
    for (const bool utf8 : {true, false}) {
      const Clock::time_point start = Clock::now();
      TArtPicture picture;
      ReadArtFile(utf8 ? files.Utf8 : files.Ascii, picture);
      benchmark::DoNotOptimize(picture.Cells().data());
      seconds[utf8 ? 0 : 1] += Seconds(start);
    }
  }
  Finish(state, seconds[0], seconds[1]);
}

BENCHMARK(BM_WindowLoad)
    ->UseManualTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadArtFile)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// Prints the usual table, then the medians' UTF-8 figures beside the ASCII ones.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.aggregate_name != "median") continue;
      auto& counters = medians_[run.run_name.function_name];
      for (const auto& [name, counter] : run.counters) counters[name] = counter.value;
    }
  }

  void PrintRatios() const {
    std::printf("\n1000 x 2000 corpus cells, medians of 7 runs%12s %10s %10s %12s\n", "",
                "UTF-8 ms", "ASCII ms", "UTF-8/ASCII");
    Print("window load (pick in the file list)", "BM_WindowLoad", true);
    Print("the reader alone, into a new picture", "BM_ReadArtFile", false);
  }

 private:
  void Print(const char* what, const std::string& name, bool targets) const {
    const auto found = medians_.find(name);
    if (found == medians_.end()) return;
    const std::map<std::string, double>& m = found->second;
    const double ratio = m.at("ratio");
    std::printf("%-54s %10.1f %10.1f %11.2fx", what, m.at("utf8_ms"), m.at("ascii_ms"), ratio);
    if (targets) {
      std::printf("   (target at most 1.2x: %s; under 100 ms: %s)", ratio <= 1.2 ? "met" : "missed",
                  m.at("utf8_ms") < 100 ? "met" : "missed");
    }
    std::printf("\n");
  }

  std::map<std::string, std::map<std::string, double>> medians_;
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
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  vantile::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
